#pragma once
// Rub to reveal: while the finger rubs the collider up and to the right, its sprite fades away; once the
// rubbing is complete the collider of scrub_obj goes off and `clear` is raised, once. The sprite is
// fully transparent when the progress reaches 1; `clear` comes when it passes scrub_time x 10.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneEvent.h"
#include "platform/widgets/Sprite.h"

class Scrub : public mw::Component {
 public:
  mw::GameObject* scrub_obj = nullptr;  // its collider goes off when the rubbing is complete
  mw::Sprite* scrub_sprite = nullptr;   // fades out
  float scrub_time = 0;                 // rubbing time scale T
  mw::SceneEvent clear;

  // Every drag frame: measures the finger over the next 0.01 s and counts it if it rubbed.
  void OnDrag(mw::Vec2 screen, mw::Vec2 delta) override;
  // Progress so far (0 at the start).
  float Progress() const { return scrub_count; }

  static void Register();

 private:
  mw::Routine Rub();

  float scrub_count = 0;
  float sensitivity = 0.005f;  // minimum movement per check, pixels
  bool cleared_ = false;       // clear was raised; drags already under way must not raise it again
};
