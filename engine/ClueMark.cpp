#include "engine/ClueMark.h"

#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

bool ClueMark::OnCloseUp(const mw::GameObject& object) {
  if (object.name == "Blocker" || object.name == "Limiter") return false;
  const mw::GameObject* parent = object.parent();
  if (parent && parent->name == "Common" && !parent->GetComponent<UpscreenManager>())
    parent = parent->parent();
  return parent && parent->GetComponent<UpscreenManager>();
}

void ClueMark::Register() {
  mw::TypeRegistry::Register<ClueMark>("ClueMark");
}
