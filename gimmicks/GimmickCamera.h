#pragma once
// Screen and world conversions shared by the finger-driven gimmicks. A gimmick on the UI layer works in
// UI pixels through the UI camera, one on the world layer in world units through the main camera, so the
// same component serves both kinds of upscreen.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/input/Camera.h"

class GimmickCamera {
 public:
  // The camera that draws `object`: the UI camera for UI-layer objects, else the main camera.
  static mw::Camera* For(const mw::GameObject& object);
  // Screen position of a point (design pixels, y down) with its distance in front of the camera as z.
  static mw::Vec3 ToScreen(const mw::Camera& camera, mw::Vec3 world);
  // The point under a screen position whose z is the distance in front of the camera (ToScreen's form).
  static mw::Vec3 ToWorld(const mw::Camera& camera, mw::Vec3 screen);
  // A screen position with y counted upwards from the bottom edge, the way device screens report
  // fingers: the rub and scroll gimmicks compare "up" and "down" in these terms.
  static mw::Vec2 Upward(mw::Vec2 screen);
};
