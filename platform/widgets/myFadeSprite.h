#pragma once
// myFade on the sprite of its object (the boot background fades away with one).
#include "platform/widgets/myFade.h"

class myFadeSprite : public myFade {
 public:
  static constexpr const char* kTypeName = "myFadeSprite";

  static void Register();

 protected:
  mw::Widget* Target() const override;
};
