#pragma once
// Turns its object about the screen axis while the finger circles it. A pointer child (`axis`) is shown
// while the finger is down and aimed at a marker object "dummy" that follows the finger; the object
// turns by how far the pointer swung since the press, so it follows the finger without running ahead.
// Acts on the press, drag, release, enter and exit of its own collider; raises nothing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class DragRotationObject : public mw::Component {
 public:
  mw::GameObject* axis = nullptr;  // the pointer, a child of the turning object
  float axis_radius = 0.5f;        // kept for the scenes that set it; the turn does not depend on it

  // Press: the finger is down; a fresh marker under it.
  void OnPointerDown(mw::Vec2 screen) override;
  // Drag: schedules next frame's turn towards the finger.
  void OnDrag(mw::Vec2 screen, mw::Vec2 delta) override;
  // Release: drops the marker and hides the pointer.
  void OnPointerUp(mw::Vec2 screen) override;
  // The finger came back onto the object while down: a fresh marker, so the turn resumes without a jump.
  void OnPointerEnter() override;
  // The finger slid off while down: drops the marker, which stops the turn.
  void OnPointerExit() override;

  // The marker while the finger is down on the object, else null (owned by this object's subtree).
  mw::GameObject* marker() const { return dummy; }
  // Angle in [0, 360).
  static float Normalize(float degrees);

  static void Register();

 private:
  void ResetMarker(mw::Vec2 screen);
  void DestroyMarker();
  // Turns `axis` about the screen axis so that its local up direction points at `point`.
  void Aim(mw::Vec3 point);
  // One frame later: moves the marker to `point`, aims the pointer and turns the object.
  mw::Routine Turn(mw::Vec3 point, bool apply, int generation);

  mw::GameObject* dummy = nullptr;
  mw::Vec3 dummy_point;   // marker on the screen at the press; z is the drag depth
  mw::Vec3 dummy_offset;  // marker minus the world point under the finger at the press
  mw::Vec3 axis_offset;   // pointer's local angles right after it was aimed at the press point
  bool on_screen = false;
  bool on_area = false;
  // Counts markers made, so a turn scheduled for an older marker never applies to a newer one.
  int marker_generation_ = 0;
};
