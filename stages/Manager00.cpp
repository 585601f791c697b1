/*
 * Hands taps, back presses, screen changes and tapped objects straight to GameManager, and adds
 * one item that GetTest gives out and UseTest consumes, both working from the same item name.
 */
#include "stages/Manager00.h"

#include "engine/ItemManager.h"
#include "engine/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "ui/UI_Toolbar.h"

void Manager00::TapBtnAction() {
  GameManager::TapBtnAction();
}
void Manager00::BackBtnAction() {
  GameManager::BackBtnAction();
}
void Manager00::LocationEvent(int screen_num) {
  GameManager::LocationEvent(screen_num);
}

void Manager00::InputAction(int num) {}
void Manager00::InputClear() {}
void Manager00::InputFaild() {}

namespace {
constexpr const char* kTestItem = "item_dummy_01";
}

void Manager00::GetTest() {
  if (dummy) dummy->SetActive(false);
  ItemGet(kTestItem, true);
  UpscreenClose();
  UpscreenShow(kTestItem, "upscreen");
  TextShow("Common", 4);
}

void Manager00::UseTest() {
  // The name is searched for inside item_state, so the test passes wherever in that text it
  // stands. With no item manager the branch falls through to the refusal text.
  if (item && item->item_state.find(kTestItem) != std::string::npos) {
    ItemUse(kTestItem);
    UpscreenShow(kTestItem, "upscreen");
    TextShow("Common", 6);
  } else {
    TextShow("Common", 0);
  }
}

mw::Routine Manager00::StartSequence() {
  co_await GameManager::StartSequence();
  // The base sequence is awaited first. A missing link in the chain skips this step instead of
  // being dereferenced.
  if (ui && ui->tool && ui->tool->move.obj) ui->tool->move.obj->SetActive(true);
}
void Manager00::StageUpdate() {}
void Manager00::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  GameManager::Gimmic(obj3d, obj2d);
}

void Manager00::Register() {
  mw::TypeRegistry::Register<Manager00>("Manager00")
      .Base<GameManager>()
      .Field("dummy", &Manager00::dummy)
      .Method("InputAction", &Manager00::InputAction)
      .Method("InputClear", &Manager00::InputClear)
      .Method("InputFaild", &Manager00::InputFaild)
      .Method("GetTest", &Manager00::GetTest)
      .Method("UseTest", &Manager00::UseTest);
}
