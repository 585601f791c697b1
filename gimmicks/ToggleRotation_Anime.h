#pragma once
// Turns an object to its next pose on each call with its rotation tween, cycling for ever: step by step
// from pose to pose, and from wherever it stands back to pose 0 after the last. The target's collider is
// off while the tween plays, so a tap cannot start a second turn before the first has ended.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class ToggleRotation_Anime : public mw::Component {
 public:
  int roll_state = 0;                       // the pose being shown
  int pre_roll_state = 0;                   // the pose before the last change
  mw::GameObject* target_object = nullptr;  // carries a TweenRotation and a collider
  std::vector<mw::Vec3> change_rotation;    // the poses, local Euler angles in degrees

  // Starts the turn to the next pose. A missing target or tween, or a pose outside the list, is logged
  // and changes nothing.
  void Change_Rotation();

  static void Register();

 private:
  mw::Routine Animate(mw::Vec3 from, mw::Vec3 to);
};
