#pragma once
// A tap and contact box on a world-layer object, in world units of the object's own space.
#include "platform/input/Collider.h"

namespace mw {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Vec3 center;

  // Centre and size as set.
  void LocalBox(Vec3& c, Vec3& s) const override {
    c = center;
    s = size;
  }

  static void Register();
};

}  // namespace mw
