/*
 * Answers from a forced value when one is set, otherwise from the system's list of network
 * interfaces. SetOverride and Override share one optional behind one mutex, and IsReachable takes
 * a copy through Override, so the lock is already released while the interfaces are walked.
 */
#include "platform/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>

namespace mw {
namespace {
std::mutex& OverrideMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}
std::optional<bool>& OverrideValue() {
  static std::optional<bool> value;
  return value;
}
}  // namespace

bool Reachability::IsReachable() {
  // Tests whether an override is present, not its value: a forced false returns false here.
  if (auto forced = Override()) return *forced;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
    // getifaddrs may list an interface without an address, so ifa_addr can be null.
    if (!it->ifa_addr) continue;
    const int family = it->ifa_addr->sa_family;
    const unsigned flags = it->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

void Reachability::SetOverride(std::optional<bool> reachable) {
  std::lock_guard<std::mutex> lock(OverrideMutex());
  OverrideValue() = reachable;
}

std::optional<bool> Reachability::Override() {
  std::lock_guard<std::mutex> lock(OverrideMutex());
  return OverrideValue();
}

}  // namespace mw
