/*
 * Turns the contents of the slots into a text code and compares it with the answer. A press opens
 * the slots; a release waits one frame, then reads each slot's trigger, closes and snaps the
 * filled ones and collects their indices. The comparison runs after that pass when autocheck is
 * on, or whenever InputCheck is called.
 */
#include "gimmicks/Gimmic_DragObject.h"

#include "gimmicks/DragMagnet.h"
#include "gimmicks/StagePhysicsTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"

void Gimmic_DragObject::Event_ObjectPress(mw::GameObject*) {
  // Empty entries and slots without a collider are passed over silently here; ReadSlots is the one
  // that reports them.
  for (mw::GameObject* slot : set_space)
    if (auto* collider = slot ? slot->GetComponent<mw::Collider>() : nullptr) collider->SetEnabled(true);
}

void Gimmic_DragObject::Event_ObjectRelease() {
  StartRoutine("ReadSlots", ReadSlots());
}

mw::Routine Gimmic_DragObject::ReadSlots() {
  co_await mw::WaitFrame{};
  // The code is rebuilt from nothing at each drop, so a piece taken out of a slot leaves no index
  // behind.
  input_text.clear();
  for (size_t i = 0; i < set_space.size(); ++i) {
    mw::GameObject* slot = set_space[i];
    auto* collider = slot ? slot->GetComponent<mw::Collider>() : nullptr;
    auto* trigger = slot ? slot->GetComponent<StagePhysicsTrigger>() : nullptr;
    if (!collider || !trigger) {
      mw::Log::Warning("Gimmic_DragObject " + gameObject()->Path() + ": slot " + std::to_string(i) +
                       " needs a collider and a StagePhysicsTrigger");
      // A skipped slot adds no digit, but the slots after it keep their own indices.
      continue;
    }
    if (trigger->object_name.empty()) {
      // An empty slot stays open so that it can still receive a piece.
      collider->SetEnabled(true);
      continue;
    }
    collider->SetEnabled(false);
    if (auto* magnet = slot->GetComponent<DragMagnet>()) magnet->OnMagnet(trigger->object_name);
    // Indices are added in ascending order whatever the order of the drops, so answer_text must be
    // ascending too: with three slots, "02" can match but "20" cannot.
    input_text += std::to_string(i);
  }
  // An incomplete code is compared as well, so with autocheck on, an early drop can raise faild.
  if (autocheck) InputCheck();
}

void Gimmic_DragObject::InputCheck() {
  if (input_text == answer_text)
    clear.Invoke();
  else
    faild.Invoke();
}

void Gimmic_DragObject::Register() {
  mw::TypeRegistry::Register<Gimmic_DragObject>("Gimmic_DragObject")
      .Field("set_space", &Gimmic_DragObject::set_space)
      .Field("drag_obj", &Gimmic_DragObject::drag_obj)
      .Field("answer_text", &Gimmic_DragObject::answer_text)
      .Field("autocheck", &Gimmic_DragObject::autocheck)
      .Field("clear", &Gimmic_DragObject::clear)
      .Field("faild", &Gimmic_DragObject::faild)
      .Method("Event_ObjectPress", &Gimmic_DragObject::Event_ObjectPress)
      .Method("Event_ObjectRelease", &Gimmic_DragObject::Event_ObjectRelease)
      .Method("InputCheck", &Gimmic_DragObject::InputCheck);
}
