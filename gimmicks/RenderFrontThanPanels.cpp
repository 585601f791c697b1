/*
 * Writes one depth to the object's widget and its direct children's widgets at start; deeper
 * descendants and children added later keep their own.
 */
#include "gimmicks/RenderFrontThanPanels.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Widget.h"

void RenderFrontThanPanels::Start() {
  // The depth is replaced, not added to, so earlier differences between these widgets are lost.
  if (auto* own = gameObject()->GetComponent<mw::Widget>()) own->depth = rQueue;
  for (const auto& child : gameObject()->children())
    if (auto* widget = child->GetComponent<mw::Widget>()) widget->depth = rQueue;
}

void RenderFrontThanPanels::Register() {
  mw::TypeRegistry::Register<RenderFrontThanPanels>("RenderFrontThanPanels")
      .Field("rQueue", &RenderFrontThanPanels::rQueue);
}
