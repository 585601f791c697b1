#pragma once
// Net tests against the real reference server, started in-process on 127.0.0.1 with a certificate made
// for the test: one empty boot scene, the web pump polled every frame, a store in memory, a fixed local
// clock, and the server library pointed at the server.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "net/ActivityIndicator.h"
#include "net/DataTransmission.h"
#include "net/LocalClock.h"
#include "net/ServerExamination.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/Reachability.h"
#include "platform/services/WebRequestPump.h"
#include "settings/Crypt.h"
#include "settings/RynDataUtility.h"
#include "tests/server/ServerFixture.h"

namespace morwick_net_testing {

// A bare component that owns the routines a test starts.
class Owner : public mw::Component {};

class NetServerTest : public mw::server::testing::ServerTest {
 protected:
  void SetUp() override {
    mw::Engine::Shutdown();
    mw::WebRequestPump::Shutdown();
    mw::SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<mw::Scene>(name); });
    mw::SceneManager::LoadSceneNow("ServerCheck");
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "web requests", [] { mw::WebRequestPump::Poll(); });
    ASSERT_TRUE(mw::PrefsStore::Instance().Open(":memory:"));
    Crypt::SetKeys("0123456789abcdefghijklmnopqrstuv", "ZYXWVUTSRQPONMLKJIHGFEDCBA987654");
    mw::Reachability::SetOverride(true);
    now_ = At(2024, 6, 11, 9, 30, 0);
    LocalClock::SetNow([this] { return now_; });
    RynTransmission::DataTransmission::SuccessAction = nullptr;
    RynTransmission::DataTransmission::ErrAction = nullptr;
    ActivityIndicator::Hide();
    ActivityIndicator::ResetCount();
    owner_ = mw::SceneManager::CreateObject("Driver")->AddComponent<Owner>();
    mw::Log::Clear();
  }

  void TearDown() override {
    mw::Engine::Shutdown();  // drops the routines and with them any request in flight
    mw::WebRequestPump::Shutdown();
    mw::WebRequestPump::ResetSettings();
    mw::Reachability::SetOverride(std::nullopt);
    LocalClock::SetNow({});
    RynTransmission::DataTransmission::SuccessAction = nullptr;
    RynTransmission::DataTransmission::ErrAction = nullptr;
    Ryn::Extensions::RynDataUtility::Unload();
    ServerTest::TearDown();
  }

  // Starts the server and points the library at it: both roots at its game root unless a fallback is
  // given, its CA trusted.
  void Serve(mw::server::ServerOptions options = {}) {
    StartServer(std::move(options));
    mw::WebRequestPump::SetCaFile(server_->certificates().ca_file.string());
    ServerExamination::SetServerRoot(server_->GameRoot());
  }

  static std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
  }

  // Ticks frames of `dt` game seconds until `done` holds. Replies arrive in real time, so each frame
  // also sleeps a moment; with dt 0 no game time passes while the test waits for the network.
  static bool RunUntil(const std::function<bool()>& done, float dt = 0.0f, int max_frames = 5000) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      mw::Engine::Tick(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static bool RunToEnd(const mw::RoutineHandle& h, float dt = 0.0f) {
    return RunUntil([&h] { return !h.IsRunning(); }, dt);
  }
  // Frames of exactly `step` seconds until game time reaches `seconds` (steps that add up exactly).
  static void AdvanceTo(double seconds, float step = 0.25f) {
    while (mw::Time::time() + step <= seconds + 1e-9) mw::Engine::Tick(step);
  }

  static int LogCount(const std::string& needle) {
    int n = 0;
    for (const auto& e : mw::Log::Entries()) n += e.text.find(needle) != std::string::npos;
    return n;
  }
  static bool LogHas(mw::LogLevel level, const std::string& text) {
    for (const auto& e : mw::Log::Entries())
      if (e.level == level && e.text == text) return true;
    return false;
  }

  // Requests the server's endpoints received for `path`.
  nlohmann::json RequestsTo(const std::string& path) const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& entry : server_->journal().Entries())
      if (entry["path"] == path) out.push_back(entry);
    return out;
  }

  void Fault(const std::string& path, mw::server::Fault::Kind kind, int code = 0) {
    mw::server::Fault fault;
    fault.kind = kind;
    fault.code = code;
    server_->faults().Set(path, fault);
  }

  std::tm now_{};
  Owner* owner_ = nullptr;
};

}  // namespace morwick_net_testing
