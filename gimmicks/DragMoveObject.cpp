/*
 * Keeps an object under the finger by storing, at the press, its screen depth and its distance
 * from the finger, then rebuilding a world point from both on each drag. Release zeroes the two
 * values, so a drag depends on the press before it. With the box on, moves are made in world space
 * but checked and clamped in the parent's space.
 */
#include "gimmicks/DragMoveObject.h"

#include "gimmicks/GimmickCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace {
float mw::Vec3::*const kAxes[3] = {&mw::Vec3::x, &mw::Vec3::y, &mw::Vec3::z};
}

void DragMoveObject::OnPointerDown(mw::Vec2 screen) {
  mw::GameObject* self = gameObject();
  mw::Camera* camera = GimmickCamera::For(*self);
  screen_point = GimmickCamera::ToScreen(*camera, self->position());
  // Without this offset the object's centre would jump to the finger on the first drag.
  offset = self->position() - GimmickCamera::ToWorld(*camera, {screen.x, screen.y, screen_point.z});
}

void DragMoveObject::OnDrag(mw::Vec2 screen, mw::Vec2) {
  mw::GameObject* self = gameObject();
  mw::Camera* camera = GimmickCamera::For(*self);
  mw::Vec3 p = GimmickCamera::ToWorld(*camera, {screen.x, screen.y, screen_point.z}) + offset;
  if (!limit_on) {
    self->SetPosition(p);
    return;
  }
  // Axis by axis, so that an object at an edge still slides along it.
  for (auto axis : kAxes) {
    float local = self->localPosition.*axis;
    // The test reads the coordinate before this axis moves, so one drag may overshoot until the
    // clamp below. With limit_max.x = 5, an object at local 5 may go to 7 and ends at 5.
    if (local >= limit_min.*axis - kEdgeTolerance && local <= limit_max.*axis + kEdgeTolerance) {
      // Read again for each axis, so that the axes already moved are kept.
      mw::Vec3 world = self->position();
      world.*axis = p.*axis;
      self->SetPosition(world);
    }
  }
  for (auto axis : kAxes) {
    float& local = self->localPosition.*axis;
    if (local > limit_max.*axis) local = limit_max.*axis;
    // Tested last, so limit_min wins if the two limits are crossed.
    if (local < limit_min.*axis) local = limit_min.*axis;
  }
}

void DragMoveObject::OnPointerUp(mw::Vec2) {
  screen_point = {};
  offset = {};
}

void DragMoveObject::Register() {
  mw::TypeRegistry::Register<DragMoveObject>("DragMoveObject")
      .Field("limit_on", &DragMoveObject::limit_on)
      .Field("limit_min", &DragMoveObject::limit_min)
      .Field("limit_max", &DragMoveObject::limit_max);
}
