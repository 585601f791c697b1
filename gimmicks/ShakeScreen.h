#pragma once
// Shakes its object back and forth about where it stood at the start, with a looping position tween.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/widgets/TweenPosition.h"

class ShakeScreen : public mw::Component {
 public:
  mw::Vec3 shake_position;   // the displacement of the shake
  float shake_speed = 0.1f;  // seconds per swing for ShakeFor

  // Runs Init.
  void Start() override;
  // Takes the object's position tween (adding one if it has none) and remembers the position now.
  void Init();
  // Swings between the start position and start + shake_position, `speed` seconds a swing, for about
  // `time` seconds; then lets the tween stop at the end of its swing (without waiting for it). Start it
  // on this component: StartRoutine("ShakeStart", shake->ShakeStart(time, speed)).
  mw::Routine ShakeStart(float time, float speed);
  // Starts ShakeStart(time, shake_speed) on this component (for scene events, which pass one value).
  void ShakeFor(float time);

  static void Register();

 private:
  mw::TweenPosition* tween = nullptr;
  mw::Vec3 init_position;
};
