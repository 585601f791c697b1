/*
 * Moves the first target with the given name to this object's local position, skipping empty slots
 * and doing nothing when no name matches.
 */
#include "gimmicks/DragMagnet.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"

void DragMagnet::OnMagnet(const std::string& name) {
  for (mw::GameObject* t : targets) {
    if (!t || t->name != name) continue;
    auto* collider = t->GetComponent<mw::Collider>();
    if (collider) collider->SetEnabled(false);
    // Local positions are copied, so the two objects meet on screen only if their parents place
    // them alike.
    t->localPosition = gameObject()->localPosition;
    if (collider) collider->SetEnabled(true);
    return;
  }
}

void DragMagnet::Register() {
  mw::TypeRegistry::Register<DragMagnet>("DragMagnet")
      .Field("targets", &DragMagnet::targets)
      .Method("OnMagnet", &DragMagnet::OnMagnet);
}
