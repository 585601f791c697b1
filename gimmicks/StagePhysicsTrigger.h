#pragma once
// Turns contacts of its own collider with named objects into events, and remembers which of them is
// inside. Only one target is registered at a time: while one is inside, others come and go unseen.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneEvent.h"
#include "platform/input/Collider.h"

class StagePhysicsTrigger : public mw::Component {
 public:
  std::vector<mw::GameObject*> target;  // matched by name
  mw::SceneEvent Enter_Event;
  mw::SceneEvent Stay_Event;
  mw::SceneEvent Exit_Event;
  std::string object_name;  // the registered target inside now, "" when none

  // Starts with nothing registered.
  void Start() override;
  // A target entering while nothing is registered becomes the registered one (Enter_Event).
  void OnContactEnter(mw::Collider* other) override;
  // Stay_Event on every frame a target touches while one is registered.
  void OnContactStay(mw::Collider* other) override;
  // The registered target leaving unregisters it (Exit_Event). Switching this trigger's own collider off
  // is not a leave: the slot puzzle locks a filled slot that way and must still know what is in it.
  void OnContactExit(mw::Collider* other) override;

  static void Register();
};
