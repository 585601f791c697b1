#include "stages/Manager00.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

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

void Manager00::GetTest() {}
void Manager00::UseTest() {}

mw::Routine Manager00::StartSequence() {
  co_await GameManager::StartSequence();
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
