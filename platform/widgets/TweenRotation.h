#pragma once
// Turns its object's local Euler angles (degrees), each angle on its own, so a turn may
// run past 360.
#include "platform/core/Math.h"
#include "platform/widgets/Tweener.h"

namespace mw {

class TweenRotation : public Tweener {
 public:
  Vec3 from;
  Vec3 to;

  static void Register();

 protected:
  void OnSample(float t) override;
};

}  // namespace mw
