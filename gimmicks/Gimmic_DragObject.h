#pragma once
// The slot puzzle: pieces are dropped into slots, and the code is the list of slot indices that hold an
// accepted piece, in slot order ("013" for slots 0, 1 and 3). Each slot carries a collider, a
// StagePhysicsTrigger naming the pieces it accepts, and a DragMagnet that snaps them into place. The
// scene binds the press and release of every piece to Event_ObjectPress and Event_ObjectRelease.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneEvent.h"

class Gimmic_DragObject : public mw::Component {
 public:
  std::vector<mw::GameObject*> set_space;  // the slots
  std::vector<mw::GameObject*> drag_obj;   // the pieces (for the scene's own bookkeeping)
  std::string answer_text;
  bool autocheck = false;  // compare after every drop
  mw::SceneEvent clear;
  mw::SceneEvent faild;

  // A piece was picked up: every slot's collider goes on, so any slot can receive it.
  void Event_ObjectPress(mw::GameObject* obj);
  // A piece was dropped: next frame (once the slots' contacts have seen it) rebuilds the code, locks and
  // snaps the filled slots, and compares when autocheck is on.
  void Event_ObjectRelease();
  // Raises clear when the code equals answer_text, else faild.
  void InputCheck();
  // The code built at the last drop.
  const std::string& InputText() const { return input_text; }

  static void Register();

 private:
  mw::Routine ReadSlots();

  std::string input_text;
};
