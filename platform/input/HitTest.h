#pragma once
// Which collider a design-screen point (1280 x Screen::DesignHeight() px, origin top-left, y down) lands
// on. Only live colliders (enabled, on active objects not being destroyed) count, and only points on the
// screen: an object parked outside a camera's view never contains a point of it.
#include "platform/input/Collider.h"

namespace mw {

class HitTest {
 public:
  // The top-most UI-layer collider under the point, through the UI camera: the highest widget depth (of
  // the widget on its object or nearest ancestor with one; 0 without any), then the later one in the
  // hierarchy (loaded scenes in order, depth first). Null when none.
  static Collider* UIAt(Vec2 screen);
  // The world-layer collider first met by a ray from the main camera through the point along +z: the
  // smallest z where the ray enters its box (boxes wholly behind the camera are missed); ties go to the
  // higher widget depth, then the later one in the hierarchy. Null when none.
  static Collider* WorldRay(Vec2 screen);
  // What a finger at that point touches: the UI hit if any, else the world hit.
  static Collider* TopAt(Vec2 screen);
  // Whether the point lies on the design screen.
  static bool OnScreen(Vec2 screen);
  // The design-screen point a tap on `object` presses: the centre of its collider, else of its widget,
  // else its origin, through the camera of its layer.
  static Vec2 ScreenPointOf(const GameObject& object);
  // Whether a finger at that point would touch `object` itself (nothing lies over it there).
  static bool Reaches(const GameObject& object);
  // The depth that orders a collider among others: its object's widget, else the nearest ancestor's.
  static int DepthOf(const Collider* collider);
};

}  // namespace mw
