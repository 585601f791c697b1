// The game server's base URL: one persistent holder made on first use, the check against the
// reference server, and the switch to the fallback server that every later request then follows.
#include "net/Constans.h"
#include "net/InstallCheck.h"
#include "net/LoadXmlUtility.h"
#include "net/ServerExamination.h"
#include "settings/RynData.h"
#include "tests/net/NetServerTest.h"

namespace morwick_net_testing {
namespace {

using Kind = mw::server::Fault::Kind;
using RynTransmission::DataTransmission;
using RynTransmission::PostData;

// Counts live root objects of that name across the loaded scenes, the persistent one included. A
// root already marked for destruction is left out, so an object on its way out is not taken for a
// second holder.
int ObjectsNamed(const std::string& name) {
  int n = 0;
  for (mw::Scene* scene : mw::SceneManager::LoadedScenes())
    for (const auto& root : scene->roots()) n += root->name == name && !root->destroyPending();
  return n;
}

// The primary reference server runs from the start of each test; the fallback exists only where
// ServeFallback is called.
class ServerExaminationTest : public NetServerTest {
 protected:
  void SetUp() override {
    NetServerTest::SetUp();
    Serve();
  }
  void TearDown() override {
    // The fallback is still running while the base fixture tears down. It is null in tests that
    // never started one.
    NetServerTest::TearDown();
    if (fallback_) fallback_->Stop();
  }
  // A second reference server with the first one's certificate, as the fallback root.
  void ServeFallback() {
    mw::server::ServerOptions options;
    options.data_dir = fallback_data_.path();
    // Sharing the certificate lets a client that trusts the first server accept the second one
    // too.
    options.cert_file = server_->certificates().cert_file;
    options.key_file = server_->certificates().key_file;
    fallback_ = std::make_unique<mw::server::MorwickServer>(std::move(options));
    fallback_->Start();
    ServerExamination::SetServerRoots(server_->GameRoot(), fallback_->GameRoot());
  }
  // Hands back the routine's handle, so a test can run the check to its end or stop partway and
  // look at the state.
  mw::RoutineHandle Check() { return ServerExamination::IRequestWWW(); }

  mw::server::testing::TempDir fallback_data_;
  std::unique_ptr<mw::server::MorwickServer> fallback_;
};

TEST_F(ServerExaminationTest, FirstReadMakesOnePersistentHolder) {
  // Nothing has asked for the URL yet, so there is no holder; the BaseURL call on the next line
  // makes it.
  EXPECT_EQ(ObjectsNamed("ServerExamination"), 0);
  EXPECT_EQ(ServerExamination::BaseURL(), server_->GameRoot() + "morwick/");
  EXPECT_EQ(ObjectsNamed("ServerExamination"), 1);
  ServerExamination::BaseURL();
  ServerExamination::IsDone();
  // Loading a scene in place of the boot scene would take an ordinary root with it. The count
  // below must still be one, neither zero nor two.
  mw::SceneManager::LoadSceneNow("Title");  // replaces the boot scene
  mw::Engine::Tick(0.0f);
  EXPECT_EQ(ServerExamination::BaseURL(), server_->GameRoot() + "morwick/");
  EXPECT_EQ(ObjectsNamed("ServerExamination"), 1);
  // Reading the URL or the flags does not run a check, so the done flag is still down.
  EXPECT_FALSE(ServerExamination::IsDone());
}

TEST_F(ServerExaminationTest, SuccessfulCheckKeepsThePrimaryServer) {
  ASSERT_TRUE(RunToEnd(Check()));
  EXPECT_TRUE(ServerExamination::IsDone());
  EXPECT_FALSE(ServerExamination::IsTimeout());
  EXPECT_EQ(ServerExamination::BaseURL(), server_->GameRoot() + "morwick/");
  const auto requests = RequestsTo(server_->SettingsPath());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["query"]["version"], "103");
  // Pieces of mixed types are joined with no separator: "a", 1, '/' and 2.5 give "a1/2.5".
  EXPECT_EQ(ServerExamination::StringBuild("a", 1, '/', 2.5), "a1/2.5");
}

TEST_F(ServerExaminationTest, FailedCheckSwitchesToTheFallbackForGood) {
  ServeFallback();
  // A 500 is an answer that arrives in time, so the check ends with both flags false: not done,
  // but not timed out either.
  Fault(server_->SettingsPath(), Kind::kStatus, 500);
  ASSERT_TRUE(RunToEnd(Check()));
  EXPECT_FALSE(ServerExamination::IsDone());
  EXPECT_FALSE(ServerExamination::IsTimeout());
  EXPECT_EQ(ServerExamination::BaseURL(), fallback_->GameRoot() + "morwick/");
  EXPECT_TRUE(LogHas(mw::LogLevel::Warning,
                     "エラーが発生しました。\n" + fallback_->GameRoot() + "に切り替えます。\nHTTP 500"));

  // Everything after it goes to the fallback server: the log upload and the settings refresh.
  InstallCheck::CookieCreate();
  ASSERT_TRUE(
      RunToEnd(owner_->StartRoutine("log", DataTransmission::LogToServer({PostData("clearstage", 1)}))));
  ASSERT_TRUE(RunToEnd(owner_->StartRoutine("refresh", LoadXmlUtility::ILoad())));
  EXPECT_EQ(fallback_->log_store().ReadAll().size(), 1u);
  EXPECT_EQ(fallback_->log_store().ReadAll()[0]["path"], "/api/escape/appli_log.php");
  EXPECT_EQ(RequestsTo(server_->SettingsPath()).size(), 1u);  // only the failed check
  EXPECT_TRUE(server_->log_store().ReadAll().empty());
  // The journal is counted by hand because RequestsTo covers the primary server only, as its count
  // of one above shows.
  size_t fallback_settings = 0;
  for (const auto& entry : fallback_->journal().Entries())
    fallback_settings += entry["path"] == server_->SettingsPath();
  EXPECT_EQ(fallback_settings, 1u);

  // A later check that succeeds does not switch back.
  Fault(server_->SettingsPath(), Kind::kNone);
  ASSERT_TRUE(RunToEnd(Check()));
  EXPECT_TRUE(ServerExamination::IsDone());
  EXPECT_EQ(ServerExamination::BaseURL(), fallback_->GameRoot() + "morwick/");
}

TEST_F(ServerExaminationTest, CheckThatTimesOutAfterFiveSecondsSwitchesToTheFallback) {
  // The fallback is the same server under the name localhost. The two roots differ as text, so the
  // switch shows in the URL without a second server.
  ServerExamination::SetServerRoots(server_->GameRoot(),
                                    "https://localhost:" + std::to_string(server_->port()) + "/");
  Fault(server_->SettingsPath(), Kind::kStall);
  mw::RoutineHandle h = Check();
  // The request has to be held by the server before the clock moves, so that the timeout meets a
  // request in flight.
  ASSERT_TRUE(RunUntil([&] { return server_->faults().StalledCount() == 1; }));
  AdvanceTo(4.75);
  EXPECT_FALSE(ServerExamination::IsTimeout());
  EXPECT_EQ(ServerExamination::BaseURL(), server_->GameRoot() + "morwick/");
  // 4.75 + 0.25 reaches the five-second limit exactly: the flag is down just before this tick and
  // up right after it.
  mw::Engine::Tick(0.25f);
  EXPECT_TRUE(ServerExamination::IsTimeout());
  // The timeout flag is already up here, but the new base URL is looked at only once the routine
  // has finished.
  ASSERT_TRUE(RunToEnd(h));
  EXPECT_FALSE(ServerExamination::IsDone());
  EXPECT_EQ(Constans::subbaseurl, "https://localhost:" + std::to_string(server_->port()) + "/");
  EXPECT_EQ(ServerExamination::BaseURL(), Constans::subbaseurl + "morwick/");
  EXPECT_TRUE(LogHas(mw::LogLevel::Warning,
                     "通信がタイムアウトしました\n" + Constans::subbaseurl + "に切り替えます。"));
}

}  // namespace
}  // namespace morwick_net_testing
