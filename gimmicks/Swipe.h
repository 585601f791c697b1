#pragma once
// Turns a swipe across its collider into one of four direction events: at most one per press, when the
// finger lifts or slides off the collider. The swipe must be longer than `threshold` world units along
// its main axis; an exactly diagonal one raises nothing.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneEvent.h"

class Swipe : public mw::Component {
 public:
  mw::SceneEvent swipe_up;
  mw::SceneEvent swipe_down;
  mw::SceneEvent swipe_left;
  mw::SceneEvent swipe_right;

  // Press: remembers where the finger went down and re-arms.
  void OnPointerDown(mw::Vec2 screen) override;
  // Release: evaluates the swipe unless it was evaluated already.
  void OnPointerUp(mw::Vec2 screen) override;
  // The finger slid off while down: evaluates the swipe there.
  void OnPointerExit() override;

  static void Register();

 private:
  void Evaluate(mw::Vec2 screen);

  mw::Vec3 start_pos;
  mw::Vec3 end_pos;
  mw::Vec3 direction;
  float threshold = 2;
  bool limiter = false;   // evaluated since the last press
  bool pressed_ = false;  // the finger went down on this collider and is still down
};
