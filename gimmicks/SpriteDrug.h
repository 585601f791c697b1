#pragma once
// Scrolls the main texture of its sprite's shared material up and down while the finger drags it:
// 0.7 of the texture's height per 1000 pixels, wrapping from 1 back to 0. Every sprite sharing the
// material scrolls with it. Acts on the press and drag of its own collider.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SpriteDrug : public mw::Component {
 public:
  static constexpr float kScrollPerPixel = 0.0007f;

  // Press: remembers the finger and the texture offset now (and logs the offset).
  void OnPointerDown(mw::Vec2 screen) override;
  // Drag: sets the vertical offset from how far the finger moved since the press.
  void OnDrag(mw::Vec2 screen, mw::Vec2 delta) override;

  static void Register();

 private:
  mw::Vec3 screenPoint;              // never set: its z stays 0
  [[maybe_unused]] mw::Vec3 offset;  // never read
  mw::Vec3 test;                     // finger at the press, y counted upwards
  mw::Vec2 test2;                    // texture offset at the press
};
