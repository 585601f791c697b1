/*
 * Plays rumble on the first game controller that has it, or else on SDL's first haptic device.
 * Each Buzz runs Find first, which starts SDL's subsystems once and keeps the opened device until
 * a controller is detached or Close runs.
 */
#include "platform/services/SdlHaptics.h"

#include <SDL.h>

namespace mw {

SdlHaptics::~SdlHaptics() {
  Close();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlHaptics::Close() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (motor_) SDL_HapticClose(motor_);
  pad_ = nullptr;
  motor_ = nullptr;
}

void SdlHaptics::Find() {
  if (!started_ && !failed_) {
    // no haptic part (some desktops) still leaves the controllers' rumble
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // A failed start is remembered, so later buzzes do not retry it.
    failed_ = !started_;
    if (started_) SDL_InitSubSystem(SDL_INIT_HAPTIC);
  }
  if (failed_) return;
  if (pad_ && !SDL_GameControllerGetAttached(pad_)) Close();
  // A held motor also ends the search, so a pad plugged in later does not replace it.
  if (pad_ || motor_) return;
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
      if (SDL_GameControllerHasRumble(pad)) {
        pad_ = pad;
        return;
      }
      SDL_GameControllerClose(pad);
    }
  }
  if (SDL_WasInit(SDL_INIT_HAPTIC) && SDL_NumHaptics() > 0) {
    motor_ = SDL_HapticOpen(0);
    if (motor_ && SDL_HapticRumbleInit(motor_) != 0) {
      SDL_HapticClose(motor_);
      motor_ = nullptr;
    }
  }
}

bool SdlHaptics::Buzz(float strength, int ms) {
  Find();
  const auto duration = static_cast<Uint32>(ms);
  if (pad_) {
    // Scales 0..1 to SDL's 16-bit range: 0.5 gives 32767.
    const auto level = static_cast<Uint16>(strength * 0xFFFF);
    return SDL_GameControllerRumble(pad_, level, level, duration) == 0;
  }
  if (motor_) return SDL_HapticRumblePlay(motor_, strength, duration) == 0;
  return false;
}

}  // namespace mw
