/*
 * Measures how far two fingers have spread since the pinch began. Frames in which just one finger
 * moves leave the value as it was.
 */
#include "gimmicks/Pinch.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"

void Pinch::Update() {
  const auto& touches = mw::Input::touches();
  if (touches.size() < 2) return;
  const mw::Touch& a = touches[0];
  const mw::Touch& b = touches[1];
  using P = mw::TouchPhase;
  if (a.phase == P::Began || b.phase == P::Began) {
    // Either finger landing restarts the measurement from the current distance.
    backdist = (a.position - b.position).Length();
  } else if (a.phase == P::Moved && b.phase == P::Moved) {
    newdist = (a.position - b.position).Length();
    // From 200 pixels to 450 with zoom_speed 500 gives 250 / 500 = 0.5; a change of 500 or more
    // stays at the limit.
    zoom_value = std::clamp((newdist - backdist) / zoom_speed, -1.0f, 1.0f);
  } else if (a.phase == P::Ended || b.phase == P::Ended) {
    zoom_value = 0;
  }
}

void Pinch::Register() {
  mw::TypeRegistry::Register<Pinch>("Pinch").Field("pinch_target", &Pinch::pinch_target);
}
