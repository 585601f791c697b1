#pragma once
// The test stage (stage 0): the common machinery — start sequence, the base's tap handling, one item
// that can be taken and used — with no puzzle of its own.
#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}

class Manager00 : public GameManager {
 public:
  mw::GameObject* dummy = nullptr;  // the test object; hidden once its item is taken

  void TapBtnAction() override;
  void BackBtnAction() override;
  void LocationEvent(int screen_num) override;

  // Panel hooks shared by the stage scripts; the test stage has no panel, so they do nothing.
  void InputAction(int num);
  void InputClear();
  void InputFaild();

  // Takes the test item: hides dummy, puts "item_dummy_01" into the box selected, shows its upscreen
  // and text "Common" from entry 4.
  void GetTest();
  // With "item_dummy_01" selected: removes it, shows its upscreen and "Common" from entry 6; otherwise
  // only "Common" from entry 0.
  void UseTest();

  static void Register();

 protected:
  // The base start sequence, then the move buttons shown; no banner and no intro text.
  mw::Routine StartSequence() override;
  void StageUpdate() override;
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;
};
