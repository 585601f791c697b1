#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "server/Fault.h"

namespace mw::server {

// The fault switches of a running server: one for every endpoint and one per endpoint path, the
// path's own switch winning. Shared by all request threads and the control endpoint.
class FaultSwitch {
 public:
  // Path under which the switch for every endpoint is kept.
  static constexpr const char* kEveryPath = "*";

  // How a stall ended.
  enum class StallEnd { kCleared, kPeerGone, kShutdown, kLimit };

  // Sets the switch of `path` (kEveryPath for all endpoints); a kNone fault removes that switch.
  void Set(const std::string& path, const Fault& fault);

  // Removes every switch.
  void ClearAll();

  // The fault a request to `path` gets now.
  Fault Lookup(const std::string& path) const;

  // Sleeps `ms`; returns false early when the server is shutting down.
  bool Delay(int ms);

  // Blocks while `path` is stalled; polls `peer_gone` so a client that gave up frees the thread.
  StallEnd WaitWhileStalled(const std::string& path, const std::function<bool()>& peer_gone,
                            std::chrono::milliseconds limit);

  // Number of requests held in a stall right now.
  int StalledCount() const;

  // Wakes every delay and stall for good; called before the server stops.
  void Shutdown();

  // The switches and the stall count, for the control endpoint.
  nlohmann::json State() const;

 private:
  Fault LookupLocked(const std::string& path) const;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Fault> by_path_;
  int stalled_ = 0;
  bool shutting_down_ = false;
};

}  // namespace mw::server
