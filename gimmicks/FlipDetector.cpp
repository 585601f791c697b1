#include "gimmicks/FlipDetector.h"

#include "platform/core/Input.h"

void FlipDetector::Check() {
  if (flip_clear) return;
  katamuki_y = mw::Input::acceleration().y;
  if (katamuki_y > sensitivity) {
    flip_clear = true;
    flip_event.Invoke();
  }
}
