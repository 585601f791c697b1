#pragma once
// The server library's HTTP utility: form POSTs and query GETs to the game server with the installation's
// identifying fields in front ("hash", "os", "aid"), watched with a five-second time-out and reported
// through two shared callbacks; the log upload the stage clear posts through; and, as a scene
// component, a member check posted to a URL set on the scene object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/GetData.h"
#include "net/PostData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/services/WebRequest.h"

namespace RynTransmission {

class DataTransmission : public mw::Component {
 public:
  static constexpr const char* kTypeName = "DataTransmission";
  static constexpr double kTimeoutSeconds = 5.0;
  // What the logs show instead of the install cookie or the member hash.
  static constexpr const char* kRedacted = "***";
  // The preference of the member hash.
  static constexpr const char* kHashKey = "hash";
  // Whether a preference holds one of those secrets (the install cookie or the member hash), so that a
  // trace of preference writes shows kRedacted instead of its value.
  static bool IsSecretPref(const std::string& key);

  // Called when a request of IPostRequest or IGetRequest completes without or with an error; read when
  // the request completes, so a callback set meanwhile is the one called. Shared by every request.
  static inline std::function<void()> SuccessAction;
  static inline std::function<void()> ErrAction;
  // True after the last watched request ran out of time; cleared when a watch starts.
  static bool IsTimeout() { return is_timeout_; }

  // Member check, set on the scene object: whether to send, where to, and whether to run at start.
  bool transmission = false;
  std::string member_check_url = "None";
  bool auto_ = false;  // "auto" in scene files

  // Unstarted routine: POSTs hash, os, aid and then the text and 32-bit integer fields of `postdata` to
  // `url`. Without the install cookie it ends at once and sends nothing.
  static mw::Routine IPostRequest(std::string url, std::vector<PostData> postdata);
  // Unstarted routine: GETs `url` with hash, os, aid and then `getdata` as its query (the caller's
  // parameters unescaped). Without the install cookie it ends at once and sends nothing.
  static mw::Routine IGetRequest(std::string url, std::vector<GetData> getdata);
  // The IPostRequest routine for the log script on the game server (see LogUrl).
  static mw::Routine LogToServer(std::vector<PostData> postdata);
  // The log script's address: `base_url` without trailing "/" and without the application name in its
  // path, then the log script's path (so root + "morwick/" gives root + "api/escape/appli_log.php").
  static std::string LogUrl(const std::string& base_url);
  // The application's id on the game server.
  static std::string GetAID();
  // Kept for callers of the library; they do nothing.
  static void PlayerDataTransmission() {}
  static void PlayerDataTransmissionToForm() {}

  // Runs the member check when `auto` is set.
  void Start() override;
  // Member check as a text field "d": "myHash=<hash>&os=android&version=103", posted when
  // `transmission` is set, with the busy indicator shown meanwhile.
  mw::Routine DataCreate();
  // The same as a form of the fields myHash and os.
  mw::Routine DataCreateToFrom();

  static void Register();

 private:
  void _PlayerDataTransmission();
  void _PlayerDataTransmissionToForm();
  mw::Routine Transmission(std::string arg_cryptdata);
  mw::Routine Transmission(mw::WebRequest::FormFields form);
  static mw::Routine ResponceCheckForTimeOutWWW(std::shared_ptr<mw::WebRequest> www, double timeout);
  // Reports a watched request's outcome (callbacks and log lines, with `cookie` hidden); `what` names
  // the operation.
  static void Report(const mw::WebRequest& www, const char* what, bool log_body, const std::string& cookie);
  // The preference "hash" of the member check ("000000000000" when absent).
  static std::string MemberHash();

  static inline bool is_timeout_ = false;
};

}  // namespace RynTransmission
