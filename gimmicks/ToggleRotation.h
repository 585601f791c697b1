#pragma once
// Turns an object to its next pose on each call, cycling for ever. The object keeps its scene pose until
// the first call, which shows pose 1. Raises nothing: a stage reads roll_state where it needs the pose.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class ToggleRotation : public mw::Component {
 public:
  int roll_state = 0;                       // the pose shown last
  mw::GameObject* target_object = nullptr;  // the object to turn; this component's own when unset
  std::vector<mw::Vec3> change_rotation;    // the poses, local Euler angles in degrees

  // Shows the next pose (after the last one, pose 0). A pose outside the list is logged and ignored.
  void Change_Rotation();

  static void Register();
};
