#pragma once
// The game server's base URL (a server root, the application name, "/") that the log upload and the
// settings refresh build on, and the reachability check that switches it to the fallback root when the
// primary one fails. All state is class-wide; the component exists to own the check routine, on an
// object "ServerExamination" that is made on first use and survives scene changes.
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/services/WebRequest.h"

class ServerExamination : public mw::Component {
 public:
  static constexpr const char* kTypeName = "ServerExamination";
  static constexpr double kTimeoutSeconds = 5.0;

  ~ServerExamination() override;
  // Adopts a component placed in a scene as the single instance when there is none yet.
  void Awake() override;

  // The base URL: the primary root + "morwick/" until a check fails, then the fallback's.
  static const std::string& BaseURL();
  // True when the last check ran out of time.
  static bool IsTimeout();
  // True after a check whose request completed without error; false after a failed one.
  static bool IsDone();
  // Starts the check on the single instance and returns it: GET base + "init_and.php?version=103";
  // on an error or a time-out the base URL switches to the fallback root for the rest of the run.
  static mw::RoutineHandle IRequestWWW();
  // The objects' texts, concatenated.
  template <class... Parts>
  static std::string StringBuild(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
  }

  // Points the game server at `primary` and a failed check at `fallback` (server roots; a missing final
  // "/" is added): sets the library's roots, makes the base URL primary + "morwick/" and clears the
  // check's flags. A run's --server option and the tests call it before anything talks to the server.
  static void SetServerRoots(const std::string& primary, const std::string& fallback);
  // Both roots at once.
  static void SetServerRoot(const std::string& root) { SetServerRoots(root, root); }

  static void Register();

 private:
  // Class initialisation: the persistent object and the first base URL, made on first use (and again
  // if the engine was torn down).
  static ServerExamination* Instance();
  mw::Routine RequestRoutine();
  static mw::Routine ResponceCheckForTimeOutWWW(std::shared_ptr<mw::WebRequest> www, double timeout);
  static void RequestWWWFaild();

  static inline ServerExamination* instance_ = nullptr;
  static inline std::string base_url_;
  static inline bool is_timeout_ = false;
  static inline bool is_done_ = false;
};
