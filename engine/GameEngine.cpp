#include "engine/GameEngine.h"

#include "engine/BtnManager.h"
#include "engine/ClearManager.h"
#include "engine/ItemManager.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

int32_t GameEngine::StageNumberOf(const std::string& scene_name) {
  return -1;
}

void GameEngine::Awake() {}

void GameEngine::UpscreenShow(const std::string& upscreen_name, const std::string& situation) {}
void GameEngine::UpscreenChange(const std::string& upscreen_name) {}
void GameEngine::UpscreenBack() {}
void GameEngine::UpscreenClose() {}
void GameEngine::ScreenActive(bool enable) {}
void GameEngine::EventMode(bool enabled) {}
void GameEngine::AdsBanner(bool pause) {}

void GameEngine::TextShow(const std::string& text_name, int text_num) {}
void GameEngine::TextChange() {}
void GameEngine::TextClose() {}
mw::Routine GameEngine::TextRun(const TextEvent* text_event, int text_num, std::string mode) {
  co_return;
}
void GameEngine::TextCharacter(SelectCharacter select_chara, SelectSituation select_situ) {}
void GameEngine::TextLog(const TextEvent& text_event, int text_num) {}
void GameEngine::LogLimit() {}

void GameEngine::ItemGet(const std::string& item_name, bool use) {}
void GameEngine::ItemUse(const std::string& item_name) {}
void GameEngine::ItemSelect(int item_num) {}

void GameEngine::MenuShow() {}
void GameEngine::MenuClose() {}
void GameEngine::HintMenuShow() {}
void GameEngine::HintMenuClose() {}
void GameEngine::HintTabChange(int tab_name) {}
void GameEngine::BackLogShow() {}
void GameEngine::BackLogClose() {}
mw::Routine GameEngine::ShowJoint() {
  co_return;
}
mw::Routine GameEngine::GameOver() {
  co_return;
}
void GameEngine::StartGameOver() {
  StartRoutine("GameOver", GameOver());
}
void GameEngine::SelectContinue(const std::string& btn) {}

mw::Routine GameEngine::SceneMove(std::string scene_name, mw::Routine fade) {
  co_return;
}
void GameEngine::InterstitialCall() {}
void GameEngine::InterstitialHandler(VideoAds* sender, int32_t result) {}
void GameEngine::Next_Retry(const std::string& mode) {}
void GameEngine::UpscreenSituation(const std::string& situation) {}

void GameEngine::Register() {
  mw::TypeRegistry::Register<GameEngine>("GameEngine")
      .Field("main_camera", &GameEngine::main_camera)
      .Field("ui_camera", &GameEngine::ui_camera)
      .Field("ui", &GameEngine::ui)
      .Field("btn", &GameEngine::btn)
      .Field("screen", &GameEngine::screen)
      .Field("up_screen", &GameEngine::up_screen)
      .Field("item", &GameEngine::item)
      .Field("clear", &GameEngine::clear)
      .Field("stage_text", &GameEngine::stage_text)
      .Field("item_text_hide", &GameEngine::item_text_hide)
      .Field("ads_limiter", &GameEngine::ads_limiter)
      .Method("UpscreenChange", &GameEngine::UpscreenChange)
      .Method("UpscreenBack", &GameEngine::UpscreenBack)
      .Method("UpscreenClose", &GameEngine::UpscreenClose)
      .Method("ScreenActive", &GameEngine::ScreenActive)
      .Method("EventMode", &GameEngine::EventMode)
      .Method("AdsBanner", &GameEngine::AdsBanner)
      .Method("TextChange", &GameEngine::TextChange)
      .Method("TextClose", &GameEngine::TextClose)
      .Method("ItemUse", &GameEngine::ItemUse)
      .Method("ItemSelect", &GameEngine::ItemSelect)
      .Method("MenuShow", &GameEngine::MenuShow)
      .Method("MenuClose", &GameEngine::MenuClose)
      .Method("HintMenuShow", &GameEngine::HintMenuShow)
      .Method("HintMenuClose", &GameEngine::HintMenuClose)
      .Method("HintTabChange", &GameEngine::HintTabChange)
      .Method("BackLogShow", &GameEngine::BackLogShow)
      .Method("BackLogClose", &GameEngine::BackLogClose)
      .Method("GameOver", &GameEngine::StartGameOver)
      .Method("SelectContinue", &GameEngine::SelectContinue)
      .Method("InterstitialCall", &GameEngine::InterstitialCall)
      .Method("LogLimit", &GameEngine::LogLimit);
}
