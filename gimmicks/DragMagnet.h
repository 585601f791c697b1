#pragma once
// Sits on a slot of the slot puzzle and snaps a piece it accepts onto the slot.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class DragMagnet : public mw::Component {
 public:
  std::vector<mw::GameObject*> targets;  // the pieces this slot can snap

  // Puts the first target named `name` at the slot's local position (its collider off while it moves);
  // no target of that name: nothing.
  void OnMagnet(const std::string& name);

  static void Register();
};
