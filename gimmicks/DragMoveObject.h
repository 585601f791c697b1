#pragma once
// Lets the finger carry its object across the screen, optionally kept inside a box of its parent's
// space. Acts on the press, drag and release of its own collider; raises nothing.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class DragMoveObject : public mw::Component {
 public:
  bool limit_on = false;  // keep the object inside [limit_min, limit_max] (local coordinates)
  mw::Vec3 limit_min;
  mw::Vec3 limit_max;

  // A coordinate this close outside the box still follows the finger before the clamp pulls it back.
  static constexpr float kEdgeTolerance = 0.01f;

  // Press: remembers the object's screen depth and how far its centre lies from the finger.
  void OnPointerDown(mw::Vec2 screen) override;
  // Drag: moves the object under the finger (with the box rules when limit_on).
  void OnDrag(mw::Vec2 screen, mw::Vec2 delta) override;
  // Release: forgets the press.
  void OnPointerUp(mw::Vec2 screen) override;

  static void Register();

 private:
  mw::Vec3 screen_point;  // object position on the screen at the press; z is the drag depth
  mw::Vec3 offset;        // object world position minus the world point under the finger at the press
};
