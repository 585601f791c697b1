/*
 * Keeps the active faults by path and lets request threads wait on them. One mutex guards the map,
 * the stall count and the shutdown flag, and changes to the map or the flag notify the condition
 * variable so that stalls look again at once. Waiting releases the mutex, which lets other threads
 * change the switches meanwhile.
 */
#include "server/FaultSwitch.h"

namespace mw::server {
namespace {

// How often a stalled request looks whether its client has hung up.
constexpr std::chrono::milliseconds kPeerPollInterval{25};

}  // namespace

void FaultSwitch::Set(const std::string& path, const Fault& fault) {
  {
    std::lock_guard lock(mutex_);
    // Erasing, rather than storing kNone, lets the path fall back to the kEveryPath switch if one
    // is set.
    if (fault.kind == Fault::Kind::kNone) {
      by_path_.erase(path);
    } else {
      by_path_[path] = fault;
    }
  }
  changed_.notify_all();
}

void FaultSwitch::ClearAll() {
  {
    std::lock_guard lock(mutex_);
    by_path_.clear();
  }
  changed_.notify_all();
}

Fault FaultSwitch::Lookup(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return LookupLocked(path);
}

Fault FaultSwitch::LookupLocked(const std::string& path) const {
  if (auto it = by_path_.find(path); it != by_path_.end()) return it->second;
  if (auto it = by_path_.find(kEveryPath); it != by_path_.end()) return it->second;
  return {};
}

bool FaultSwitch::Delay(int ms) {
  std::unique_lock lock(mutex_);
  // Switch changes wake this too, but the predicate sends it back to sleep for the remaining time.
  // A timeout makes wait_for return false, so a full delay yields true.
  return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return shutting_down_; });
}

FaultSwitch::StallEnd FaultSwitch::WaitWhileStalled(const std::string& path,
                                                    const std::function<bool()>& peer_gone,
                                                    std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  ++stalled_;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  StallEnd end = StallEnd::kLimit;
  while (true) {
    if (shutting_down_) {
      end = StallEnd::kShutdown;
      break;
    }
    if (LookupLocked(path).kind != Fault::Kind::kStall) {
      end = StallEnd::kCleared;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    changed_.wait_for(lock, kPeerPollInterval);
    // peer_gone runs without the mutex so that a slow poll cannot hold up Set or Lookup; unless
    // the peer is gone, the loop then rechecks the switches, which may have changed.
    lock.unlock();
    const bool gone = peer_gone();
    lock.lock();
    if (gone) {
      end = StallEnd::kPeerGone;
      break;
    }
  }
  --stalled_;
  return end;
}

int FaultSwitch::StalledCount() const {
  std::lock_guard lock(mutex_);
  return stalled_;
}

void FaultSwitch::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    // Never reset, so later delays and stalls end at once.
    shutting_down_ = true;
  }
  changed_.notify_all();
}

nlohmann::json FaultSwitch::State() const {
  std::lock_guard lock(mutex_);
  nlohmann::json faults = nlohmann::json::object();
  for (const auto& [path, fault] : by_path_) {
    nlohmann::json entry = {{"fault", Fault::KindName(fault.kind)}};
    if (fault.kind == Fault::Kind::kDelay) entry["ms"] = fault.ms;
    if (fault.kind == Fault::Kind::kStatus) entry["code"] = fault.code;
    faults[path] = entry;
  }
  return {{"faults", faults}, {"stalled", stalled_}};
}

}  // namespace mw::server
