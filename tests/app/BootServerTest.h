#pragma once
// Boot tests against the real reference server, started in-process on 127.0.0.1 over TLS with a
// certificate made for the test: the real scene files and templates, the web pump and the main-thread
// dispatcher polled every frame, a store in memory, and the app server's host pointed at the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "ads/AdBanner.h"
#include "ads/MyLarkPost.h"
#include "ads/MyVintra.h"
#include "ads/VideoAds.h"
#include "app/AdManager.h"
#include "app/AppTypes.h"
#include "app/JishaAds.h"
#include "app/MainController.h"
#include "net/ServerExamination.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/providers/AdMediation.h"
#include "platform/providers/Attribution.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/Reachability.h"
#include "platform/services/WebRequestPump.h"
#include "settings/Crypt.h"
#include "settings/RynDataUtility.h"
#include "settings/Secrets.h"
#include "tests/server/ServerFixture.h"

namespace morwick_boot_testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class BootServerTest : public mw::server::testing::ServerTest {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    ResetEngine();
    const std::string data = std::string(MW_SOURCE_DIR) + "/data";
    mw::SceneLoader::SetDataDir(data);
    Secrets::SetConfigDir(data + "/config");
    Ryn::Extensions::RynDataUtility::SetAssetPath(data + "/settings/RynDataAsset.yaml");
    Crypt::SetKeys("0123456789abcdefghijklmnopqrstuv", "ZYXWVUTSRQPONMLKJIHGFEDCBA987654");
    ASSERT_TRUE(mw::PrefsStore::Instance().Open(":memory:"));
    mw::Reachability::SetOverride(true);
    mw::OpenUrl::SetHeadless(true);
    mw::OpenUrl::ClearOpened();
    MainController::APPLY_CHECK = false;
    MainController::BUNDLE = "com.example.morwick";
    MainController::DOMAIN = "127.0.0.1:1";  // nothing listens there until Serve
    mw::Log::Clear();
  }

  void TearDown() override {
    mw::Log::SetListener(nullptr);
    ResetEngine();
    mw::WebRequestPump::ResetSettings();
    mw::Reachability::SetOverride(std::nullopt);
    mw::OpenUrl::ClearOpened();
    MainController::APPLY_CHECK = false;
    Ryn::Extensions::RynDataUtility::Unload();
    ServerTest::TearDown();
  }

  // A fresh engine: no scenes, no singletons, fresh simulated services, the per-frame services hooked.
  void ResetEngine() {
    mw::Engine::Shutdown();
    mw::WebRequestPump::Shutdown();
    AdManager::ResetInstance();
    JishaAds::ResetInstance();
    MyVintra::ResetInstance();
    MyLarkPost::ResetInstance();
    AdBanner::ResetInstance();
    VideoAds::ResetInstance();
    mw::AdMediation::SetCurrent(nullptr);
    mw::Attribution::SetCurrent(nullptr);
    mw::SceneManager::SetBuilder(mw::SceneLoader::Builder());
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "main-thread work",
                        [] { mw::MainThreadDispatcher::Instance().Drain(); });
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "web requests", [] { mw::WebRequestPump::Poll(); });
  }

  // Starts the server (or a new one with other options) and points the game at it.
  void Serve(mw::server::ServerOptions options = {}) {
    if (server_) server_->Stop();
    StartServer(std::move(options));
    mw::WebRequestPump::SetCaFile(server_->certificates().ca_file.string());
    MainController::DOMAIN = server_->AppHost();
    ServerExamination::SetServerRoot(server_->GameRoot());
  }

  void Stall(const std::string& path) {
    mw::server::Fault fault;
    fault.kind = mw::server::Fault::Kind::kStall;
    server_->faults().Set(path, fault);
  }

  // Frames of `dt` game seconds until `done` holds; each frame also gives the server a moment of real
  // time, since replies arrive in real time.
  static bool RunUntil(const std::function<bool()>& done, float dt = kFrame, int max_frames = 3000) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      mw::Engine::Tick(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Frames of `dt` until game time reaches `seconds`.
  static void RunTo(double seconds, float dt = kFrame) {
    while (mw::Time::time() + dt <= seconds + 1e-6) {
      mw::Engine::Tick(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Game time of the first log line equal to `text`, or -1 (the test's own clock of log lines).
  double TimeOf(const std::string& text) const {
    auto it = first_seen_.find(text);
    return it == first_seen_.end() ? -1 : it->second;
  }
  // Records the game time at which each log line first appears (call once before running).
  void WatchLog() {
    mw::Log::SetListener(
        [this](mw::LogLevel, const std::string& text) { first_seen_.emplace(text, mw::Time::time()); });
  }

  nlohmann::json RequestsTo(const std::string& path) const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& entry : server_->journal().Entries())
      if (entry["path"] == path) out.push_back(entry);
    return out;
  }

  static bool LogHas(const std::string& text) {
    for (const auto& e : mw::Log::Entries())
      if (e.text == text) return true;
    return false;
  }

  std::map<std::string, double> first_seen_;
};

}  // namespace morwick_boot_testing
