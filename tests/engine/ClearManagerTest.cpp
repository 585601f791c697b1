// The clear record: the two stored keys, and the upload of the cleared stage to the game server, which
// nothing waits on beyond its own end.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/ClearManager.h"
#include "engine/GameEngine.h"
#include "net/InstallCheck.h"
#include "net/ServerExamination.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WebRequestPump.h"
#include "tests/platform/EmptyScene.h"
#include "tests/platform/TestHttpServer.h"

namespace {

class ClearManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    mw::WebRequestPump::Shutdown();
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "web requests", [] { mw::WebRequestPump::Poll(); });
    ASSERT_TRUE(mw::PrefsStore::Instance().Open(":memory:"));
    clear_ = mw::SceneManager::CreateObject("ClearManager")->AddComponent<ClearManager>();
  }
  void TearDown() override {
    mw::PrefsStore::SetWriteListener({});
    mw::Engine::Shutdown();
    mw::WebRequestPump::Shutdown();
    GameEngine::stage_num = -1;
  }
  // Frames until the routine ends; replies come in real time, so each frame waits a moment.
  static bool RunToEnd(const mw::RoutineHandle& h) {
    for (int i = 0; i < 3000 && h.IsRunning(); ++i) {
      mw::Engine::Tick(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !h.IsRunning();
  }

  ClearManager* clear_ = nullptr;
};

TEST_F(ClearManagerTest, StageSaveWritesTheClearOfTheCurrentStageOnce) {
  std::vector<std::string> writes;
  mw::PrefsStore::SetWriteListener(
      [&](const std::string& key, const std::string& value) { writes.push_back(key + "=" + value); });
  auto& prefs = mw::PrefsStore::Instance();

  GameEngine::stage_num = 2;
  clear_->StageSave();
  EXPECT_EQ(writes, (std::vector<std::string>{"ClearStage2=Clear", "LastStage=2"}));
  EXPECT_EQ(prefs.GetString("ClearStage2"), "Clear");
  EXPECT_EQ(prefs.GetInt("LastStage", -1), 2);

  // A later stage adds its own key and moves LastStage; the earlier clear stays.
  GameEngine::stage_num = 5;
  clear_->StageSave();
  EXPECT_EQ(prefs.GetString("ClearStage2"), "Clear");
  EXPECT_EQ(prefs.GetString("ClearStage5"), "Clear");
  EXPECT_EQ(prefs.GetInt("LastStage", -1), 5);
  EXPECT_FALSE(prefs.HasKey("ClearStage3"));
}

// What the scene binds to the save (a stage's clear trophy) runs after the record is stored, once a save.
TEST_F(ClearManagerTest, StageSaveRaisesOnSaveAfterTheRecord) {
  std::vector<std::string> seen;
  clear_->on_save.AddListener(
      "trophy", [&] { seen.push_back(mw::PrefsStore::Instance().GetString("ClearStage3", "none")); });
  GameEngine::stage_num = 3;
  clear_->StageSave();
  clear_->StageSave();
  EXPECT_EQ(seen, (std::vector<std::string>{"Clear", "Clear"}));
}

TEST_F(ClearManagerTest, ServerSendUploadsTheClearedStage) {
  mw::test::TestHttpServer server(
      [](const mw::test::TestRequest&) { return mw::test::TestResponse::Ok("OK"); });
  ServerExamination::SetServerRoot(server.Url("/"));
  mw::PrefsStore::Instance().SetString(InstallCheck::kCookieKey, "cookie");
  GameEngine::stage_num = 3;

  mw::RoutineHandle h = clear_->StartRoutine("ServerSend", clear_->ServerSend());
  ASSERT_TRUE(RunToEnd(h));
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/api/escape/appli_log.php");
  EXPECT_NE(requests[0].body.find("clearstage=3"), std::string::npos) << requests[0].body;
}

TEST_F(ClearManagerTest, ServerSendEndsWithoutAnAnswerToWaitFor) {
  GameEngine::stage_num = 2;
  // No install cookie: nothing is sent and the routine ends one frame later.
  mw::RoutineHandle h = clear_->StartRoutine("ServerSend", clear_->ServerSend());
  EXPECT_TRUE(h.IsRunning());
  mw::Engine::Tick(1.0f / 60);
  EXPECT_FALSE(h.IsRunning());

  // A server that is not there: the upload fails, the routine still ends and the record stays.
  ServerExamination::SetServerRoot("http://127.0.0.1:1/");
  mw::PrefsStore::Instance().SetString(InstallCheck::kCookieKey, "cookie");
  h = clear_->StartRoutine("ServerSend", clear_->ServerSend());
  clear_->StageSave();
  ASSERT_TRUE(RunToEnd(h));
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("ClearStage2"), "Clear");
}

}  // namespace
