/*
 * Compares the name of the touching object with the names of the targets and keeps the match in
 * object_name. Enter fills it, stay needs it filled, and exit empties it, so the three callbacks
 * depend on that one string.
 */
#include "gimmicks/StagePhysicsTrigger.h"

#include "platform/core/TypeRegistry.h"

namespace {
// Null for a missing collider or one without an object; the callbacks then return early.
const std::string* NameOf(mw::Collider* other) {
  return other && other->gameObject() ? &other->gameObject()->name : nullptr;
}
}  // namespace

void StagePhysicsTrigger::Start() {
  object_name.clear();
}

void StagePhysicsTrigger::OnContactEnter(mw::Collider* other) {
  const std::string* name = NameOf(other);
  if (!name) return;
  for (mw::GameObject* t : target) {
    // Tested again on each pass, so a second target of the same name does not raise Enter_Event
    // again while object_name stays filled.
    if (!t || t->name != *name || !object_name.empty()) continue;
    object_name = *name;
    Enter_Event.Invoke();
  }
}

void StagePhysicsTrigger::OnContactStay(mw::Collider* other) {
  const std::string* name = NameOf(other);
  if (!name) return;
  for (mw::GameObject* t : target)
    if (t && t->name == *name && !object_name.empty()) Stay_Event.Invoke();
}

void StagePhysicsTrigger::OnContactExit(mw::Collider* other) {
  const std::string* name = NameOf(other);
  if (!name) return;
  if (auto* own = gameObject()->GetComponent<mw::Collider>(); own && !own->enabled()) return;
  for (mw::GameObject* t : target) {
    if (!t || t->name != *name || object_name != *name) continue;
    // Cleared before the event, so a listener can already see the trigger as free.
    object_name.clear();
    Exit_Event.Invoke();
  }
}

void StagePhysicsTrigger::Register() {
  mw::TypeRegistry::Register<StagePhysicsTrigger>("StagePhysicsTrigger")
      .Field("target", &StagePhysicsTrigger::target)
      .Field("Enter_Event", &StagePhysicsTrigger::Enter_Event)
      .Field("Stay_Event", &StagePhysicsTrigger::Stay_Event)
      .Field("Exit_Event", &StagePhysicsTrigger::Exit_Event);
}
