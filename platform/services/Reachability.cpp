/*
 * Answers whether a network is usable from a process-wide override when one is set, and otherwise
 * from the system's interfaces.
 */
#include "platform/services/Reachability.h"

#include <mutex>

#include "platform/services/NetworkInterfaces.h"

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
  // Tests for presence, not truth: a forced false returns false without asking the interfaces.
  if (auto forced = Override()) return *forced;
  return NetworkInterfaces::AnyUp();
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
