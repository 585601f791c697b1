/*
 * Makes BoxCollider and its own two fields known to the type registry, with Collider as base.
 */
#include "platform/BoxCollider.h"

#include "platform/TypeRegistry.h"

namespace mw {

void BoxCollider::Register() {
  TypeRegistry::Register<BoxCollider>("BoxCollider")
      .Base<Collider>()
      .Field("size", &BoxCollider::size)
      .Field("center", &BoxCollider::center);
}

}  // namespace mw
