#pragma once
// Something the player can feel: a phone's vibration motor, a gamepad's rumble. The game asks for a
// buzz through the one device installed here; with none installed (headless, or a desktop that has
// nothing to buzz) a buzz is dropped without a word.
#include <memory>

namespace mw {

class Haptics {
 public:
  virtual ~Haptics() = default;

  // Buzzes at `strength` (0 to 1) for `ms` milliseconds, when a device that can is there now; returns
  // whether one took it. Never logs. Main thread.
  virtual bool Buzz(float strength, int ms) = 0;

  // The installed device, or null when there is none.
  static Haptics* Current();
  // Installs `device` (null removes it) and returns the one it replaces.
  static std::unique_ptr<Haptics> Install(std::unique_ptr<Haptics> device);
  // Buzzes through the installed device; false when there is none or it could not.
  static bool Request(float strength, int ms);
};

}  // namespace mw
