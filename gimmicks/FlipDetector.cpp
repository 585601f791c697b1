/*
 * Samples the tilt until it first exceeds the threshold, then stays silent.
 */
#include "gimmicks/FlipDetector.h"

#include "platform/core/Input.h"

void FlipDetector::Check() {
  if (flip_clear) return;
  mw::Input::AwaitGesture(mw::Gesture::TurnOver);
  katamuki_y = mw::Input::acceleration().y;
  if (katamuki_y > sensitivity) {
    // Set before Invoke, so a listener that leads back into Check cannot raise the event again.
    flip_clear = true;
    flip_event.Invoke();
  }
}
