/*
 * Measures the path from press to release or exit in world units and picks one direction from its
 * longer axis. Both endings go through Evaluate, where limiter lets only the first one count.
 */
#include "gimmicks/Swipe.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Camera.h"

void Swipe::OnPointerDown(mw::Vec2 screen) {
  start_pos = mw::Camera::Main()->ScreenToWorld(screen, 0);
  limiter = false;
  pressed_ = true;
}

void Swipe::OnPointerUp(mw::Vec2 screen) {
  pressed_ = false;
  Evaluate(screen);
}

void Swipe::OnPointerExit() {
  // pressed_ stays true here, so the release still reaches Evaluate, where limiter stops it.
  if (pressed_) Evaluate(mw::Input::PointerPosition());
}

void Swipe::Evaluate(mw::Vec2 screen) {
  end_pos = mw::Camera::Main()->ScreenToWorld(screen, 0);
  direction = end_pos - start_pos;
  if (limiter) return;
  limiter = true;
  // With threshold 2, a move of (3, -1) is a swipe right, (-1, -2.5) is down, and (1.5, 0) is
  // nothing.
  const float ax = std::fabs(direction.x);
  const float ay = std::fabs(direction.y);
  const mw::Vec3 d = direction;
  start_pos = end_pos = direction = {};
  // Raised last: a listener may start a new press or switch this object off.
  if (ay < ax && ax > threshold)
    (d.x > 0 ? swipe_right : swipe_left).Invoke();
  else if (ay > ax && ay > threshold)
    (d.y > 0 ? swipe_up : swipe_down).Invoke();
}

void Swipe::Register() {
  mw::TypeRegistry::Register<Swipe>("Swipe")
      .Field("swipe_up", &Swipe::swipe_up)
      .Field("swipe_down", &Swipe::swipe_down)
      .Field("swipe_left", &Swipe::swipe_left)
      .Field("swipe_right", &Swipe::swipe_right);
}
