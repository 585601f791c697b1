/*
 * Passes buzz requests to a single owned device, held in a function-local static.
 */
#include "platform/services/Haptics.h"

#include <algorithm>

namespace mw {
namespace {
std::unique_ptr<Haptics>& Slot() {
  static std::unique_ptr<Haptics> device;
  return device;
}
}  // namespace

Haptics* Haptics::Current() {
  return Slot().get();
}

std::unique_ptr<Haptics> Haptics::Install(std::unique_ptr<Haptics> device) {
  // After the swap the parameter holds the previous device, whose ownership goes to the caller.
  std::swap(Slot(), device);
  return device;
}

bool Haptics::Request(float strength, int ms) {
  Haptics* device = Current();
  if (!device || ms <= 0) return false;
  return device->Buzz(std::clamp(strength, 0.0f, 1.0f), ms);
}

}  // namespace mw
