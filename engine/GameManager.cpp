#include "engine/GameManager.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

void GameManager::Start() {
  StartRoutine("Start", StartSequence());
}
void GameManager::Update() {}

void GameManager::TapBtnAction() {}
void GameManager::BackBtnAction() {}
void GameManager::LocationEvent(int screen_num) {}

void GameManager::LocationMove(const std::string& move) {}
mw::Routine GameManager::StageClear() {
  co_return;
}
void GameManager::StartStageClear() {
  StartRoutine("StageClear", StageClear());
}

void GameManager::Sc00_ShoeBox_Open_01(bool open, bool sound) {}
void GameManager::Sc00_ShoeBox_Open_02(bool open, bool sound) {}
void GameManager::Sc00_ShoeBox_Lock_01() {}
void GameManager::Sc01_Shelf_Open_01(bool open, bool sound) {}
void GameManager::Sc01_Shelf_Lock_01() {}
void GameManager::Sc01_Shelf_Open_02(bool open, bool sound) {}
void GameManager::Sc03_Garbage_Open(bool open, bool sound) {}
void GameManager::Sc03_Garbage_Lock() {}
void GameManager::Sc04_ShowCase_Open(bool open, bool sound) {}
void GameManager::Sc04_ShowCase_Lock() {}
void GameManager::Sc05_Toolbox_Open(bool open, bool sound) {}
void GameManager::Sc05_Toolbox_Lock() {}
void GameManager::Sc07_Coffin_Open(bool open, bool sound) {}
void GameManager::Sc07_Coffin_Lock() {}

void GameManager::CommonText(const std::string& obj_name) {}
void GameManager::OnApplicationPause(bool paused) {}

mw::Routine GameManager::StartSequence() {
  co_return;
}
void GameManager::StageUpdate() {}
void GameManager::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {}

void GameManager::InitStage() {}
mw::Routine GameManager::AdsInit() {
  co_return;
}
mw::Routine GameManager::HintTextInit(int num) {
  co_return;
}
mw::Routine GameManager::ToolbarFade(std::string mode, float fade_time) {
  co_return;
}
mw::Routine GameManager::GimmicLimiter() {
  co_return;
}

void GameManager::Register() {
  mw::TypeRegistry::Register<GameManager>("GameManager")
      .Base<GameEngine>()
      .Field("start_location", &GameManager::start_location)
      .Method("TapBtnAction", &GameManager::TapBtnAction)
      .Method("BackBtnAction", &GameManager::BackBtnAction)
      .Method("LocationEvent", &GameManager::LocationEvent)
      .Method("LocationMove", &GameManager::LocationMove)
      .Method("StageClear", &GameManager::StartStageClear)
      .Method("Sc00_ShoeBox_Lock_01", &GameManager::Sc00_ShoeBox_Lock_01)
      .Method("Sc01_Shelf_Lock_01", &GameManager::Sc01_Shelf_Lock_01)
      .Method("Sc03_Garbage_Lock", &GameManager::Sc03_Garbage_Lock)
      .Method("Sc04_ShowCase_Lock", &GameManager::Sc04_ShowCase_Lock)
      .Method("Sc05_Toolbox_Lock", &GameManager::Sc05_Toolbox_Lock)
      .Method("Sc07_Coffin_Lock", &GameManager::Sc07_Coffin_Lock)
      .Method("CommonText", &GameManager::CommonText);
}
