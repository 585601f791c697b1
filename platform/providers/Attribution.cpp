/*
 * Keeps the shared attribution service in one replaceable slot and implements the log-only
 * provider, whose Connect reads the flag that a successful GetInstance sets.
 */
#include "platform/providers/Attribution.h"

#include "platform/core/Log.h"

namespace mw {
namespace {
std::shared_ptr<Attribution>& Slot() {
  static std::shared_ptr<Attribution> current;
  return current;
}
}  // namespace

std::shared_ptr<Attribution> Attribution::Current() {
  if (!Slot()) Slot() = std::make_shared<Attribution>();
  return Slot();
}

void Attribution::SetCurrent(std::shared_ptr<Attribution> service) {
  Slot() = std::move(service);
}

bool Attribution::GetInstance(const std::string& api_key) {
  // An empty key leaves through here before anything changes, so an instance made earlier still
  // counts for Connect.
  if (api_key.empty()) {
    Log::Warning("attribution: no API key; no instance made");
    return false;
  }
  ++instances_;
  has_instance_ = true;
  Log::Info("attribution: instance made (key of " + std::to_string(api_key.size()) + " characters)");
  return true;
}

void Attribution::Connect() {
  ++connects_;
  Log::Info(has_instance_ ? "attribution: connect" : "attribution: connect without an instance");
}

}  // namespace mw
