// The boot scene's server check: with a network it records the boot, refreshes the settings and adds
// the title scene; without one it shows its notice and stops there.
#include "net/ServerCheck.h"
#include "settings/RynData.h"
#include "tests/net/NetServerTest.h"

namespace morwick_net_testing {
namespace {

using Kind = mw::server::Fault::Kind;

// Records what the title scene sees of the boot check when it starts.
class TitleProbe : public mw::Component {
 public:
  static inline std::string title_events_at_start;
  void Start() override {
    title_events_at_start = mw::PrefsStore::Instance().GetString("title_events", "(none)");
  }
};

class ServerCheckTest : public NetServerTest {
 protected:
  void SetUp() override {
    NetServerTest::SetUp();
    mw::SceneManager::SetBuilder([](const std::string& name) {
      auto scene = std::make_unique<mw::Scene>(name);
      if (name == "Title") scene->CreateRoot("Title")->AddComponent<TitleProbe>();
      return scene;
    });
    TitleProbe::title_events_at_start.clear();
    Ryn::RynDataAsset table;
    Ryn::Data entry;
    entry.key = "tool_top";
    entry.value = "5";
    entry.datatype = Ryn::Extensions::DATA_TYPE::GAME;
    table.datas = {entry};
    Ryn::Extensions::RynDataUtility::Use(table);

    popup_ = mw::SceneManager::CreateObject("NoNetwork");
    popup_->SetActive(false);
    check_ = mw::SceneManager::CreateObject("ServerCheck")->AddComponent<ServerCheck>();
    check_->popup = popup_;
  }
  static bool SceneLoaded(const std::string& name) {
    for (mw::Scene* scene : mw::SceneManager::LoadedScenes())
      if (scene->name() == name) return true;
    return false;
  }

  mw::GameObject* popup_ = nullptr;
  ServerCheck* check_ = nullptr;
};

TEST_F(ServerCheckTest, WithANetworkTheTitleIsAddedAfterTheRefresh) {
  Serve();  // the server's document sets tool_top to 0
  ASSERT_TRUE(RunUntil([] { return SceneLoaded("Title"); }));
  mw::Engine::Tick(0.0f);                   // the title's first frame
  EXPECT_TRUE(SceneLoaded("ServerCheck"));  // added on top: the boot scene stays
  EXPECT_EQ(TitleProbe::title_events_at_start, "servercheck");
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("servercheck"), "on");
  EXPECT_EQ(Ryn::RynData::GetInt("tool_top"), 0);
  EXPECT_TRUE(LogHas(mw::LogLevel::Info, "LoadXml:start update"));
  EXPECT_FALSE(popup_->activeSelf());
}

TEST_F(ServerCheckTest, FailingServerStillLeadsToTheTitleWithPackagedSettings) {
  Serve();
  Fault(server_->SettingsPath(), Kind::kStatus, 500);
  ASSERT_TRUE(RunUntil([] { return SceneLoaded("Title"); }));
  EXPECT_EQ(Ryn::RynData::GetInt("tool_top"), 5);
  EXPECT_TRUE(LogHas(mw::LogLevel::Error, "HTTP 500"));
}

TEST_F(ServerCheckTest, WithoutANetworkOnlyTheNoticeShows) {
  Serve();
  mw::Reachability::SetOverride(false);
  mw::Engine::Tick(1.0f / 60);  // the check starts
  EXPECT_FALSE(popup_->activeSelf());
  mw::Engine::Tick(1.0f / 60);  // one frame later
  EXPECT_TRUE(popup_->activeSelf());
  RunUntil([] { return false; }, 1.0f / 60, 120);
  EXPECT_FALSE(SceneLoaded("Title"));
  EXPECT_FALSE(mw::PrefsStore::Instance().HasKey("servercheck"));
  EXPECT_FALSE(mw::PrefsStore::Instance().HasKey("title_events"));
  EXPECT_TRUE(server_->journal().Entries().empty());
}

TEST_F(ServerCheckTest, EmptyMoveSceneLoadsNothing) {
  Serve();
  check_->movescene = "";
  mw::Engine::Tick(0.0f);
  ASSERT_TRUE(RunUntil([this] { return RequestsTo(server_->SettingsPath()).size() == 1; }));
  RunUntil([] { return false; }, 0.0f, 60);
  EXPECT_EQ(mw::SceneManager::LoadedScenes().size(), 2u);  // the persistent scene and the boot scene
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("servercheck"), "on");
}

}  // namespace
}  // namespace morwick_net_testing
