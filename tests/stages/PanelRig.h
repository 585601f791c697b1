#pragma once
// The start of every code-entry panel test: an empty live scene with pointer dispatch, a silent audio item
// player that records the sounds asked for, event counters, and world-layer elements with colliders. World
// points map to the screen through the built-in main camera: 100 pixels per unit, (0, 0) at (640, 960).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"

namespace panel_test {

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    mw::Log::Clear();
    backend_ = std::make_shared<mw::SilentAudioBackend>([] { return mw::Time::time(); });
    player_ = std::make_unique<mw::AudioItemPlayer>(backend_);
    for (const char* name : {"common_btn02", "st_dial_01", "st_switch_02", "st_switch_03", "btn_tap"})
      player_->AddItem({name, name, "SE", 1.0f, false});
    player_->SetTraceHook([this](const std::string& kind, const std::string& name) {
      if (kind == "sound") sounds.push_back(name);
    });
    mw::AudioItemPlayer::SetCurrent(player_.get());
  }
  void TearDown() override {
    mw::Engine::Shutdown();
    mw::AudioItemPlayer::SetCurrent(nullptr);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) mw::Engine::Tick(1.0f / 60);
  }
  // A finger tap on the world point (x, y), one frame down and one up.
  static void TapAt(float x, float y) {
    mw::Vec2 p{640 + 100 * x, 960 - 100 * y};
    mw::Input::QueuePointerDown(p);
    Frames(1);
    mw::Input::QueuePointerUp(p);
    Frames(1);
  }
  // `count` world-layer elements in a row along x from 0, each with a sprite and a 1 x 1 collider.
  static std::vector<mw::GameObject*> Elements(int count, const std::string& prefix = "E") {
    std::vector<mw::GameObject*> out;
    for (int i = 0; i < count; ++i) {
      mw::GameObject* e = mw::SceneManager::CreateObject(prefix + std::to_string(i));
      e->localPosition = {1.5f * i, 0, 0};
      e->AddComponent<mw::Sprite>();
      e->AddComponent<mw::BoxCollider>()->size = {1, 1, 1};
      out.push_back(e);
    }
    return out;
  }
  // Counts the raises of `event` under `label`.
  void Count(mw::SceneEvent& event, const std::string& label) {
    event.AddListener(label, [this, label] { ++raised[label]; });
  }

  std::map<std::string, int> raised;
  std::vector<std::string> sounds;

 private:
  std::shared_ptr<mw::SilentAudioBackend> backend_;
  std::unique_ptr<mw::AudioItemPlayer> player_;
};

}  // namespace panel_test
