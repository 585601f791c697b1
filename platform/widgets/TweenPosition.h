#pragma once
// Moves its object's local position.
#include "platform/core/Math.h"
#include "platform/widgets/Tweener.h"

namespace mw {

class TweenPosition : public Tweener {
 public:
  Vec3 from;
  Vec3 to;

  static void Register();

 protected:
  void OnSample(float t) override;
};

}  // namespace mw
