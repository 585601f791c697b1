/*
 * Measures rubbing by comparing the finger's position before and after a short wait, and adds up
 * progress for each check that passes. Progress drives the fade until it exceeds the limit, then
 * the collider goes off and the event is raised.
 */
#include "gimmicks/Scrub.h"

#include <algorithm>
#include <cmath>

#include "gimmicks/GimmickCamera.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"

void Scrub::OnDrag(mw::Vec2, mw::Vec2) {
  if (!cleared_) StartRoutine("Rub", Rub());
}

mw::Routine Scrub::Rub() {
  const mw::Vec2 before = GimmickCamera::Upward(mw::Input::PointerPosition());
  co_await mw::WaitSeconds{0.01};
  if (cleared_) co_return;
  const mw::Vec2 now = GimmickCamera::Upward(mw::Input::PointerPosition());
  // Only movement up and to the right counts as rubbing.
  const bool rubbing = std::fabs(now.x) >= std::fabs(before.x) + sensitivity &&
                       std::fabs(now.y) >= std::fabs(before.y) + sensitivity;
  if (!rubbing) co_return;
  const float scale = scrub_time * 10;
  // With scrub_time 0.2 the scale is 2, so a frame of 0.02 s adds 0.01 and just over 200 checks
  // are needed. A scale of 0 cannot be divided by; the first rub then gives 1 and completes at
  // once.
  scrub_count += scale > 0 ? mw::Time::deltaTime() / scale : 1 + scrub_count;
  if (scrub_count <= scale) {
    if (scrub_sprite) {
      float a = scrub_sprite->alpha();
      // Fades from the current alpha, not the original, so the steps compound: progress 0.1 and
      // then 0.2 takes 1 to 0.9 and then 0.72.
      scrub_sprite->SetAlpha(a + (0 - a) * std::clamp(scrub_count, 0.0f, 1.0f));
    }
    co_return;
  }
  // Set before Invoke, so nothing the event starts can complete the rub a second time.
  cleared_ = true;
  if (scrub_obj)
    if (auto* collider = scrub_obj->GetComponent<mw::Collider>()) collider->SetEnabled(false);
  if (scrub_sprite) scrub_sprite->SetAlpha(0);
  clear.Invoke();
}

void Scrub::Register() {
  mw::TypeRegistry::Register<Scrub>("Scrub")
      .Field("scrub_obj", &Scrub::scrub_obj)
      .Field("scrub_sprite", &Scrub::scrub_sprite)
      .Field("scrub_time", &Scrub::scrub_time)
      .Field("clear", &Scrub::clear);
}
