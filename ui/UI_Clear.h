#pragma once
// The clear panel shown when a stage is solved: the background fades in, then the clear button, which
// can be pressed only after both. Hidden in one of two ways ("clear_mode"): the button fades out (A) or
// the background snaps back after a short wait (B). A time of -1 draws a random duration from the
// preferences "fade_min"/"fade_max" (A) or "wait_min"/"wait_max" (B).
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class Sprite;
}  // namespace mw

class UI_Clear : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;    // the panel
  mw::Sprite* bases = nullptr;      // background, with an alpha tween
  mw::Sprite* btn_clear = nullptr;  // the clear button, with an alpha tween and a 2D collider

  // Makes the background and the button invisible.
  void Init();
  // Routine: shows the panel with the "stage_clear" sound, fades in the background, then the button,
  // then enables the button's collider. `time` is not used.
  mw::Routine ClearShow(float time);
  // Routine, variant A: fades the button out over `time` (-1: random in [fade_min, fade_max]).
  mw::Routine ClearHide_A(float time);
  // Routine, variant B: waits `time` (-1: random in [wait_min, wait_max]), then resets the background.
  mw::Routine ClearHide_B(float time);

  static void Register();
};
