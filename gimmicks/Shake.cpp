/*
 * Counts right-then-left swings of the device and raises the event at the target count.
 */
#include "gimmicks/Shake.h"

#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"

void Shake::Update() {
  if (shake_clear) return;
  mw::Input::AwaitGesture(mw::Gesture::Shake);
  const mw::Vec3 g = mw::Input::acceleration();
  katamuki_x = g.x;
  katamuki_y = g.y;
  if (katamuki_x > sensitivity) {
    shake_check = true;
  } else if (katamuki_x < -sensitivity && shake_check) {
    // Cleared so that one long swing left counts once. With sensitivity 1, readings of 1.5, 0.2
    // and -1.3 make one shake.
    shake_check = false;
    ++shake_cnt;
  }
  // A shake_max of 0 is met on the first frame.
  if (shake_cnt >= shake_max) {
    shake_clear = true;
    shake_event.Invoke();
  }
}

void Shake::Register() {
  mw::TypeRegistry::Register<Shake>("Shake")
      .Field("sensitivity", &Shake::sensitivity)
      .Field("shake_max", &Shake::shake_max)
      .Field("shake_event", &Shake::shake_event);
}
