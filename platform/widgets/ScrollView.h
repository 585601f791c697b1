#pragma once
// A clipped area on the UI layer: its children are the content, drawn only inside the area, and moved
// by dragging the area (with a collider on the scroll view's object) or by Scroll. The area is `size`
// design pixels around `center` in the object's space; a size of (0, 0) takes the Widget on the same
// object. Content never scrolls past its ends; content shorter than the area stays at its start.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {

class GameObject;

class ScrollView : public Component {
 public:
  Vec2 size;
  Vec2 center;
  bool horizontal = false;
  bool vertical = true;
  // Shown while content lies below the area (there is more to scroll down to), hidden otherwise; an
  // object outside the content (it would scroll with it). Optional.
  GameObject* more_sign = nullptr;

  // Moves the content back to its start: its top edge at the area's top (vertical), its left edge at
  // the area's left (horizontal).
  void ResetPosition();
  // Moves the content by `delta` UI pixels (x right, y up) along the axes that scroll, within its ends.
  void Scroll(Vec2 delta);
  // The area in the object's own space: lower-left corner and size.
  Rect LocalArea() const;
  // The area on the design screen (origin top-left, y down).
  Rect ScreenArea() const;
  // Bounds of the content's widgets in the object's own space (w and h 0 when there are none).
  Rect ContentBounds() const;
  // False when a live ScrollView above `object` clips the design-screen point away (for hit tests).
  static bool Shows(const GameObject* object, Vec2 screen);

  void OnDrag(Vec2 screen, Vec2 delta) override;
  // Every frame: shows or hides `more_sign`.
  void Update() override;
  // A hidden scroll view hides its sign too.
  void OnDisable() override;

  static void Register();

 private:
  void Shift(Vec2 d);
};

}  // namespace mw
