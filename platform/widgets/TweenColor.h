#pragma once
// Changes the colour (alpha included) of the Widget of its object.
#include "platform/core/Math.h"
#include "platform/widgets/Tweener.h"

namespace mw {

class TweenColor : public Tweener {
 public:
  Color from;
  Color to;

  static void Register();

 protected:
  void OnSample(float t) override;
};

}  // namespace mw
