#pragma once
// Fades the Widget of its object (its colour's alpha), or else its Panel.
#include "platform/core/Math.h"
#include "platform/widgets/Tweener.h"

namespace mw {

class TweenAlpha : public Tweener {
 public:
  float from = 1;
  float to = 1;

  static void Register();

 protected:
  void OnSample(float t) override;
};

}  // namespace mw
