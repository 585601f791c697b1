#include "engine/UpscreenManager.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

void UpscreenManager::InitUpscreen() {}
void UpscreenManager::UpscreenSet() {}
void UpscreenManager::Show(const std::string& upscreen_name) {}
void UpscreenManager::Change(const std::string& upscreen_name) {}
void UpscreenManager::Back() {}
void UpscreenManager::Close() {}
void UpscreenManager::UpscreenEnable(const std::string& screen_name) {}
void UpscreenManager::UpscreenDisable(const std::string& screen_name) {}

void UpscreenManager::Register() {
  mw::TypeRegistry::Register<UpscreenManager>("UpscreenManager")
      .Field("blocker", &UpscreenManager::blocker)
      .Field("limiter", &UpscreenManager::limiter)
      .Field("sc00_shoebox_open", &UpscreenManager::sc00_shoebox_open)
      .Field("sc01_shelf_01_open", &UpscreenManager::sc01_shelf_01_open)
      .Field("sc01_shelf_02_open", &UpscreenManager::sc01_shelf_02_open)
      .Field("sc03_garbage_open", &UpscreenManager::sc03_garbage_open)
      .Field("sc04_showcase_open", &UpscreenManager::sc04_showcase_open)
      .Field("sc05_toolbox_open", &UpscreenManager::sc05_toolbox_open)
      .Field("sc07_coffin_open", &UpscreenManager::sc07_coffin_open);
}
