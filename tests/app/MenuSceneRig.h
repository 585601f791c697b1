#pragma once
// The real title and stage-select scene files, loaded as the game loads them, with a store in memory,
// a silent audio player whose plays are recorded with their frame and game time, and links recorded
// instead of opened. A stage scene is an empty scene of its name: enough to see which stage a move asked
// for without its content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppTypes.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/PrefsStore.h"

namespace menu_rig {

constexpr float kFrame = 1.0f / 60;

struct Played {
  long frame;
  double time;
  std::string kind;  // "sound" or "music"
  std::string name;
};

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    mw::Engine::Shutdown();
    const std::string data = std::string(MW_SOURCE_DIR) + "/data";
    saved_dir_ = mw::SceneLoader::DataDir();
    mw::SceneLoader::SetDataDir(data);
    mw::SceneManager::Builder real = mw::SceneLoader::Builder();
    mw::SceneManager::SetBuilder([real](const std::string& name) -> std::unique_ptr<mw::Scene> {
      if (name == "Title" || name == "Select") return real(name);
      return std::make_unique<mw::Scene>(name);
    });
    ASSERT_TRUE(mw::PrefsStore::Instance().Open(":memory:"));
    mw::OpenUrl::SetHeadless(true);
    mw::OpenUrl::ClearOpened();

    backend_ = std::make_shared<mw::SilentAudioBackend>([] { return mw::Time::time(); });
    player_ = std::make_unique<mw::AudioItemPlayer>(backend_);
    player_->LoadItems(data + "/audio/items.yaml");
    player_->SetTraceHook([this](const std::string& kind, const std::string& name) {
      played.push_back({mw::Time::frameCount(), mw::Time::time(), kind, name});
    });
    mw::AudioItemPlayer::SetCurrent(player_.get());
    mw::Engine::AddHook(mw::EnginePhase::AfterUpdate, "audio items", [this] { player_->Update(); });
  }

  void TearDown() override {
    mw::Engine::Shutdown();
    mw::AudioItemPlayer::SetCurrent(nullptr);
    mw::OpenUrl::ClearOpened();
    mw::SceneLoader::SetDataDir(saved_dir_);
  }

  // Loads `scene` in place of whatever is loaded; nothing of it has run a frame yet.
  void Open(const std::string& scene) {
    mw::SceneManager::LoadSceneNow(scene);
    played.clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) mw::Engine::Tick(kFrame);
  }
  // Frames until `seconds` more of game time have passed.
  void RunFor(double seconds) {
    const double end = mw::Time::time() + seconds;
    while (mw::Time::time() + 1e-9 < end) mw::Engine::Tick(kFrame);
  }

  // The loaded scene the player sees ("" when none).
  static std::string Scene() {
    for (mw::Scene* s : mw::SceneManager::LoadedScenes())
      if (s != mw::SceneManager::PersistentScene()) return s->name();
    return "";
  }
  static mw::GameObject* Object(const std::string& path) { return mw::SceneManager::FindPath(path); }
  static bool ColliderOn(const std::string& path) {
    mw::GameObject* o = Object(path);
    auto* c = o ? o->GetComponent<mw::Collider>() : nullptr;
    return c && c->enabled();
  }

  int Count(const std::string& name) const {
    int n = 0;
    for (const Played& p : played) n += p.name == name;
    return n;
  }
  const Played* First(const std::string& name) const {
    for (const Played& p : played)
      if (p.name == name) return &p;
    return nullptr;
  }
  mw::AudioItemPlayer& audio() { return *player_; }

  std::vector<Played> played;

 private:
  std::string saved_dir_;
  std::shared_ptr<mw::SilentAudioBackend> backend_;
  std::unique_ptr<mw::AudioItemPlayer> player_;
};

}  // namespace menu_rig
