#pragma once
// Multiplies the alpha of every widget on its object and below it; fading a whole screen is one number.
#include "platform/core/Component.h"

namespace mw {

class Panel : public Component {
 public:
  float alpha = 1;

  // Sets the alpha (a tween or fade calls this).
  void SetAlpha(float a) { alpha = a; }

  static void Register();
};

}  // namespace mw
