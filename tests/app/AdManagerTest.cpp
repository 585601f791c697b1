// The boot sequence of the real boot scene against the reference server: a reply in time, a stalled
// server, no network, the restriction switch, and an ad manager first reached outside the boot scene.
#include "app/AdManager.h"

#include <gtest/gtest.h>

#include "tests/app/BootServerTest.h"

using namespace morwick_boot_testing;

namespace {

// Runs AdManager from the moment its scene loads until ads, attribution, the web page and the fade
// have started or been skipped. A test first sets up the server, its faults or the network state,
// then calls Boot, since loading the scene sets the sequence going. It then steps the game until a
// condition holds or a given time is reached. Results are read from the manager's members, stored
// preferences, scene objects, server requests and the times of log lines.
constexpr const char* kBootPath = "/app/morwick/init.php";

class AdManagerTest : public BootServerTest {
 protected:
  // The log watch starts before the scene loads so that lines written during loading are covered
  // as well.
  AdManager* Boot() {
    WatchLog();
    mw::SceneManager::LoadSceneNow("ServerCheck");
    return AdManager::Instance();
  }
  // A failed load counts as much as a successful one, so the check holds whether or not the Title
  // scene can be built here. The failure is matched by its beginning because details may follow.
  static bool TitleAskedFor() {
    for (const auto& e : mw::Log::Entries())
      if (e.text.rfind("scene load failed: Title", 0) == 0 || e.text == "scene loaded: Title") return true;
    return false;
  }
  static bool BackgroundOnScreen() { return mw::SceneManager::FindObject("AppInitBg") != nullptr; }
};

TEST_F(AdManagerTest, ReplyInTimeOpensThePageStartsAttributionAndAdsThenFades) {
  Serve();
  AdManager* manager = Boot();
  EXPECT_TRUE(BackgroundOnScreen());
  // Already stored when the scene load returns, before any frame has run.
  EXPECT_EQ(mw::PrefsStore::Instance().GetInt("OPTIN", 0), 9);
  ASSERT_TRUE(RunUntil([&] { return manager->videoads && manager->isWebviewComplete; }));
  EXPECT_NE(manager->jishaads, nullptr);
  EXPECT_NE(manager->myvintra, nullptr);
  EXPECT_NE(manager->adbanner, nullptr);
  EXPECT_NE(manager->mylarkpost, nullptr);
  EXPECT_EQ(mw::Attribution::Current()->instanceCount(), 1);
  // This flag stays false when the reply arrives in time; the stalled-server test sees it set
  // after the give-up.
  EXPECT_FALSE(manager->isAppInit_complete);
  EXPECT_EQ(RequestsTo("/app/qoxads.php").size(), 1u);
  ASSERT_TRUE(RunUntil([] { return !BackgroundOnScreen(); }));
  EXPECT_TRUE(RunUntil(TitleAskedFor));
  EXPECT_EQ(mw::SceneManager::FindObject("AdManager"), manager->gameObject());
  // Being in the persistent scene is what keeps the manager alive when the boot scene is replaced.
  EXPECT_EQ(manager->gameObject()->scene(), mw::SceneManager::PersistentScene());
}

TEST_F(AdManagerTest, StalledServerGivesUpAtAboutFourSecondsWithDefaults) {
  Serve();
  Stall(kBootPath);
  AdManager* manager = Boot();
  // Six seconds cover the give-up at about 4 s and the fade, which must begin within about one
  // second after it.
  RunTo(6);
  const double gave_up = TimeOf("******サーバーへの接続不可******");
  EXPECT_NEAR(gave_up, 4.0, 0.1);
  EXPECT_TRUE(manager->isAppInit_complete);
  auto& prefs = mw::PrefsStore::Instance();
  EXPECT_FLOAT_EQ(prefs.GetFloat("PAUSE_LIMIT_SECOUND", -1), 10);
  EXPECT_FLOAT_EQ(prefs.GetFloat("MENU_LIMIT_SECOUND", -1), 10);
  EXPECT_EQ(prefs.GetInt("MENU_LIMIT_COUNT", -1), 3);
  // Without a reply no install marker is stored, so the next launch will again report itself as
  // the first.
  EXPECT_FALSE(prefs.HasKey("INSTALL"));
  EXPECT_NE(manager->mylarkpost, nullptr);
  EXPECT_NE(manager->videoads, nullptr);  // ads start even without the reply
  EXPECT_EQ(manager->jishaads, nullptr);
  EXPECT_EQ(mw::Attribution::Current()->instanceCount(), 0);
  const double fade = TimeOf("削除開始");
  EXPECT_GE(fade, gave_up);
  EXPECT_LE(fade, gave_up + 1.05);
  EXPECT_FALSE(BackgroundOnScreen());
  EXPECT_TRUE(TitleAskedFor());

  // a reply that comes after the give-up still sets the switches, but starts nothing
  server_->faults().ClearAll();
  // Quarter-second steps get through the wait for the late reply in fewer frames.
  ASSERT_TRUE(RunUntil([&] { return manager->gameObject()->GetComponent<AppInit>()->isComplete; }, 0.25f));
  // Three more seconds give a wrongly late start time to show itself before the checks.
  RunTo(mw::Time::time() + 3);
  EXPECT_EQ(manager->jishaads, nullptr);
  EXPECT_EQ(mw::Attribution::Current()->instanceCount(), 0);
}

TEST_F(AdManagerTest, NoNetworkShowsTheNoticeAndStillStartsAds) {
  mw::Reachability::SetOverride(false);
  AdManager* manager = Boot();
  RunTo(5.5);
  EXPECT_NEAR(TimeOf("******サーバーへの接続不可******"), 4.0, 0.1);
  EXPECT_NE(manager->videoads, nullptr);
  EXPECT_FALSE(BackgroundOnScreen());
  mw::GameObject* notice = mw::SceneManager::FindPath("UIRoot/UI/NoNetwork");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy());
  // Without a network the notice stays up and the game does not move on to the title.
  EXPECT_FALSE(TitleAskedFor());
}

TEST_F(AdManagerTest, RestrictionSwitchKeepsThePageClosedAndVintraZeroKeepsAttributionOff) {
  mw::server::ServerOptions o;
  o.config.boot_reply = {{"apply", "1"},
                         {"vintra", "0"},
                         {"jisha_webview", "1"},
                         {"pause_limit_secound", "10"},
                         {"menu_limit_secound", "10"},
                         {"menu_limit_count", "3"},
                         {"ads_kidou", "1"}};
  Serve(o);
  AdManager* manager = Boot();
  ASSERT_TRUE(RunUntil([&] { return manager->videoads != nullptr; }));
  EXPECT_TRUE(MainController::APPLY_CHECK);
  // The page counts as finished although it was never opened, so nothing that waits for it is held
  // up.
  EXPECT_TRUE(manager->isWebviewComplete);
  EXPECT_TRUE(LogHas("自社表示しません **訳あり APPLY_CHECK"));
  EXPECT_EQ(manager->jishaads, nullptr);
  EXPECT_EQ(manager->myvintra, nullptr);
  EXPECT_EQ(mw::Attribution::Current()->instanceCount(), 0);
  EXPECT_TRUE(RequestsTo("/app/qoxads.php").empty());
}

TEST_F(AdManagerTest, OutsideTheBootSceneOnlyTheAdsStart) {
  // A plain scene has no boot objects, so Instance has to create the manager itself. That one is
  // named "__AdManager", while the one in the boot scene is "AdManager".
  mw::SceneManager::SetBuilder([](const std::string& n) { return std::make_unique<mw::Scene>(n); });
  mw::SceneManager::LoadSceneNow("Stage01");
  AdManager* manager = AdManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return manager->videoads != nullptr; }));
  EXPECT_EQ(manager->gameObject()->GetComponent<AppInit>(), nullptr);
  EXPECT_EQ(manager->apptracking, nullptr);
  EXPECT_EQ(manager->AppInitBgObj, nullptr);
  EXPECT_EQ(manager->gameObject()->name, "__AdManager");
}

}  // namespace
