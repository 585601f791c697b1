#pragma once
// Turns taps on its own collider into scene-bound events: press, double press (a second press within
// 0.1 s of a press; a third quick one is a press again), hold (every frame the finger rests on it),
// release (reported to the pressed object even after the finger slid off) and leave.
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

class StageEventTrigger : public mw::Component {
 public:
  mw::SceneEvent On_Press;
  mw::SceneEvent On_Release;
  mw::SceneEvent On_Hold;
  mw::SceneEvent On_Exit;
  mw::SceneEvent On_DubClick;
  bool state_flg = false;     // the finger is down on the object
  bool dubclick_flg = false;  // a press happened less than 0.1 s ago

  static constexpr double kDoublePressSeconds = 0.1;

  // Press: On_Press, or On_DubClick right after another press.
  void OnPointerDown(mw::Vec2 screen) override;
  // Release: On_Release.
  void OnPointerUp(mw::Vec2 screen) override;
  // Every frame the pointer is over the collider: On_Hold while the finger is down.
  void OnPointerOver() override;
  // The pointer left the collider: On_Exit if the finger was down.
  void OnPointerExit() override;
  // Going inactive ends the press and the double-press window: the routine that would close the window
  // dies with the object, and a stale flag would turn the first press after a return into a double press.
  void OnDisable() override;

  static void Register();

 private:
  mw::Routine CloseDoublePress();
};
