#include "platform/input/BoxCollider2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/DrawnRect.h"

namespace mw {

void BoxCollider2D::LocalBox(Vec3& c, Vec3& s) const {
  c = {center.x, center.y, 0};
  s = {size.x, size.y, 0};
  if (size.x != 0 || size.y != 0 || !gameObject()) return;
  DrawnRect* w = gameObject()->GetComponent<DrawnRect>();
  if (!w) return;
  // the widget's own rectangle (placed by its pivot), in the units of the object's layer
  Vec3 corners[4];
  w->LocalCorners(corners);
  s = {corners[2].x - corners[0].x, corners[2].y - corners[0].y, 0};
  c.x += (corners[0].x + corners[2].x) / 2;
  c.y += (corners[0].y + corners[2].y) / 2;
}

void BoxCollider2D::Register() {
  TypeRegistry::Register<BoxCollider2D>("BoxCollider2D")
      .Base<Collider>()
      .Field("size", &BoxCollider2D::size)
      .Field("center", &BoxCollider2D::center);
}

}  // namespace mw
