/*
 * Turns an object by the angle its pointer child swings while the finger circles it. A press or
 * re-entry makes a marker and records the pointer's starting angle; each drag then schedules a
 * Turn for the next frame, which aims the pointer again and adds the difference to the object.
 * Release or leaving the object drops the marker, and drags without one change nothing.
 */
#include "gimmicks/DragRotationObject.h"

#include <cmath>
#include <numbers>

#include "gimmicks/GimmickCamera.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

float DragRotationObject::Normalize(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which would break the half-open
  // range.
  return d >= 360.0f ? 0.0f : d;
}

void DragRotationObject::OnPointerDown(mw::Vec2 screen) {
  on_screen = true;
  ResetMarker(screen);
}

void DragRotationObject::ResetMarker(mw::Vec2 screen) {
  DestroyMarker();
  if (!axis) {
    mw::Log::Warning("DragRotationObject " + gameObject()->Path() + " has no axis to turn by");
    return;
  }
  // Turns still waiting from an earlier marker carry the old number and give up in Turn.
  ++marker_generation_;
  mw::Camera* camera = GimmickCamera::For(*gameObject());
  // A child of the turning object: it dies with it and is never left behind in another scene.
  dummy = gameObject()->AddChild("dummy");
  dummy->SetPosition(GimmickCamera::ToWorld(*camera, {screen.x, screen.y, 0}));
  dummy_point = GimmickCamera::ToScreen(*camera, dummy->position());
  dummy_offset = dummy->position() - GimmickCamera::ToWorld(*camera, {screen.x, screen.y, dummy_point.z});
  axis->SetActive(true);
  Aim(dummy->position());
  // Must be read after Aim: this is the zero from which the swing is measured.
  axis_offset = axis->localEulerAngles;
}

void DragRotationObject::DestroyMarker() {
  if (dummy) mw::GameObject::Destroy(dummy);
  dummy = nullptr;
  on_area = false;
}

void DragRotationObject::Aim(mw::Vec3 point) {
  mw::Vec3 from = axis->position();
  // atan2 counts from the x axis but the pointer's up is the y axis, hence the 90. A point
  // straight to the right gives 0 - 90 = -90, stored as 270 under an unturned parent.
  float world = std::atan2(point.y - from.y, point.x - from.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
  float parent = axis->parent() ? axis->parent()->worldRotationZ() : 0.0f;
  axis->localEulerAngles.z = Normalize(world - parent);
}

void DragRotationObject::OnDrag(mw::Vec2 screen, mw::Vec2) {
  mw::Camera* camera = GimmickCamera::For(*gameObject());
  mw::Vec3 point = GimmickCamera::ToWorld(*camera, {screen.x, screen.y, dummy_point.z}) + dummy_offset;
  on_area = dummy != nullptr && axis != nullptr && axis->activeSelf();
  // The flag and generation are passed by value, so Turn judges the drag by the state at the time
  // it was made.
  StartRoutine("Turn", Turn(point, on_area, marker_generation_));
}

mw::Routine DragRotationObject::Turn(mw::Vec3 point, bool apply, int generation) {
  co_await mw::WaitFrame{};
  // A turn measured against an older marker would jump: the finger left and came back meanwhile.
  if (!apply || generation != marker_generation_ || !axis) co_return;
  // The marker may have been dropped during the wait; the turn itself does not need it.
  if (dummy) dummy->SetPosition(point);
  Aim(point);
  mw::Vec3& angles = gameObject()->localEulerAngles;
  // As a child, the pointer turns with the object, so a swing is added once. From offset 30, a
  // swing to 50 turns the object by 20; with the finger still, the next Aim gives 30 again and
  // adds 0. Normalize also handles the wrap: 10 - 350 = -340 becomes a turn of 20.
  angles.z = Normalize(angles.z + axis->localEulerAngles.z - axis_offset.z);
}

void DragRotationObject::OnPointerUp(mw::Vec2) {
  on_screen = false;
  DestroyMarker();
  if (axis) axis->SetActive(false);
}

void DragRotationObject::OnPointerEnter() {
  // A marker that already exists is kept, because replacing it would restart the measurement.
  if (on_screen && !dummy) ResetMarker(mw::Input::PointerPosition());
}

void DragRotationObject::OnPointerExit() {
  if (on_screen) DestroyMarker();
}

void DragRotationObject::Register() {
  mw::TypeRegistry::Register<DragRotationObject>("DragRotationObject")
      .Field("axis", &DragRotationObject::axis)
      .Field("axis_radius", &DragRotationObject::axis_radius);
}
