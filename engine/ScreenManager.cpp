#include "engine/ScreenManager.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

void ScreenManager::InitScreen() {}
void ScreenManager::ScreenMove(int screen_num) {}

void ScreenManager::Register() {
  mw::TypeRegistry::Register<ScreenManager>("ScreenManager")
      .Field("screen_set", &ScreenManager::screen_set)
      .Field("screen_name", &ScreenManager::screen_name)
      .Field("now_screen", &ScreenManager::now_screen)
      .Field("prev_screen", &ScreenManager::prev_screen)
      .Field("blocker", &ScreenManager::blocker)
      .Field("limiter", &ScreenManager::limiter)
      .Field("bathroom_lock", &ScreenManager::bathroom_lock)
      .Field("church_lock", &ScreenManager::church_lock)
      .Field("move_town", &ScreenManager::move_town)
      .Field("move_church", &ScreenManager::move_church)
      .Method("ScreenMove", &ScreenManager::ScreenMove);
}
