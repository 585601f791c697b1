#pragma once
// The window's buzz: the rumble of the first game controller that has one, else the first haptic
// device SDL knows (a phone's motor). SDL's controller and haptic parts start with the first buzz, so
// a player who never gets one pays nothing at start; a desktop with neither stays quiet.
#include "platform/services/Haptics.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace mw {

class SdlHaptics : public Haptics {
 public:
  ~SdlHaptics() override;
  // Rumbles the controller (or plays the haptic rumble) found now; false when there is none.
  bool Buzz(float strength, int ms) override;

 private:
  // Opens a device when none is open (a controller plugged in later is found by the next buzz).
  void Find();
  void Close();

  bool started_ = false;  // SDL's controller and haptic parts are up
  bool failed_ = false;   // they could not start: every buzz is dropped
  _SDL_GameController* pad_ = nullptr;
  _SDL_Haptic* motor_ = nullptr;
};

}  // namespace mw
