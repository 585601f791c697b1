#pragma once
// A fresh engine with one empty live scene "S" and pointer dispatch on: the start of tests that build
// their objects in code.
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/PointerDispatcher.h"

namespace mw::testing {

inline void StartEmptyScene() {
  Engine::Shutdown();
  SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
  SceneManager::LoadSceneNow("S");
  PointerDispatcher::Install();
}

}  // namespace mw::testing
