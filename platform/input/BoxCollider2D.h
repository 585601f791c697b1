#pragma once
// A tap and contact box on a UI-layer object, in design pixels of the object's own space.
// A size of (0, 0) takes the rectangle of the Widget on the same object (its width, height and pivot),
// so the box follows a label that grows or a sprite that is resized; `center` then offsets that rectangle.
#include "platform/input/Collider.h"

namespace mw {

class BoxCollider2D : public Collider {
 public:
  Vec2 size;
  Vec2 center;

  // Centre and size in the object's space with a zero size resolved from the widget (depth zero).
  void LocalBox(Vec3& center, Vec3& size) const override;

  static void Register();
};

}  // namespace mw
