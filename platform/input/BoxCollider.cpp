/*
 * Registers the box with the type registry as a Collider whose size and center are named fields.
 */
#include "platform/input/BoxCollider.h"

#include "platform/core/TypeRegistry.h"

namespace mw {

void BoxCollider::Register() {
  TypeRegistry::Register<BoxCollider>("BoxCollider")
      .Base<Collider>()
      .Field("size", &BoxCollider::size)
      .Field("center", &BoxCollider::center);
}

}  // namespace mw
