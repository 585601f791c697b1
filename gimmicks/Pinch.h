#pragma once
// A two-finger pinch meter: zoom_value runs from -1 to 1 as the first two touches move closer or apart,
// measured against their distance when the pinch began (zoom_speed pixels per unit); 0 once a finger
// lifts. Acts every frame while enabled; raises nothing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Pinch : public mw::Component {
 public:
  mw::GameObject* pinch_target = nullptr;  // for the scene's own bookkeeping
  float zoom_value = 0;                    // -1 .. 1, positive when the fingers spread

  // One look at the touches per frame.
  void Update() override;

  static void Register();

 private:
  float backdist = 0;  // finger distance when the pinch began, pixels
  float newdist = 0;
  float zoom_speed = 500;
};
