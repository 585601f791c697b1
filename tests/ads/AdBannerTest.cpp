// The banner holder sets both views up when it starts and shows them only while the restriction switch is
// off; hiding always works.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdBanner.h"
#include "ads/AdConfig.h"
#include "ads/AdTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/play/Trace.h"
#include "tests/ads/FakeAdMediation.h"

using namespace mw;
using ads_testing::FakeAdMediation;

namespace {
// Gives each test an empty scene, a fake service that records view calls, and a restriction switch
// that the test flips through apply_.
class AdBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAdTypes();
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("S");
    fake_ = std::make_shared<FakeAdMediation>();
    AdMediation::SetCurrent(fake_);
    // The check reads apply_ each time it is called, so a test can change the restriction after
    // setup without configuring the units again.
    AdConfig::Set("reward-unit", "inter-unit", "banner-unit", "mrec-unit", [this] { return apply_; });
    Log::Clear();
    Trace::Clear();
  }
  void TearDown() override {
    Engine::Shutdown();
    AdMediation::SetCurrent(nullptr);
    // The check captures this fixture, so it must not outlive the test in the static
    // configuration.
    AdConfig::applyCheck = nullptr;
  }
  // Returns a banner whose start has already run. The tick performs that start, and clearing
  // view_calls afterwards leaves only the calls the test itself causes.
  AdBanner* Started() {
    AdBanner* b = AdBanner::Instance();
    Engine::Tick(1.0f / 60);
    fake_->view_calls.clear();
    return b;
  }

  std::shared_ptr<FakeAdMediation> fake_;
  bool apply_ = false;
};
}  // namespace

TEST_F(AdBannerTest, StartCreatesAHiddenAdaptiveBannerAndTheRectangleBanner) {
  AdBanner* banner = AdBanner::Instance();
  banner->BannerShow();  // before it has started: there is no banner yet to show
  EXPECT_TRUE(Log::Contains("バナー初期化"));
  EXPECT_EQ(SceneManager::FindObject("__AdBanner")->scene(), SceneManager::PersistentScene());
  // The holder's start runs in this tick; until then only its creation has been logged.
  Engine::Tick(1.0f / 60);

  EXPECT_EQ(banner->bannerAdUnitId, "banner-unit");
  EXPECT_EQ(banner->mrec_bannerAdUnitId, "mrec-unit");
  // Order matters here: the early show comes first and carries no unit id, and the banner is
  // created before its parameter is set and before it is hidden.
  const std::vector<std::string> expected = {
      "ShowBanner ",
      "CreateBanner banner-unit bottom-centre",
      "SetBannerExtraParameter banner-unit adaptive_banner true",
      "HideBanner banner-unit",
      "CreateMRec mrec-unit top-centre",
  };
  EXPECT_EQ(fake_->view_calls, expected);
  EXPECT_FALSE(fake_->banner_visible["banner-unit"]);
  EXPECT_TRUE(Log::Contains("mrec init"));
}

TEST_F(AdBannerTest, ShowsAreIgnoredWhileTheRestrictionIsOnAndHidesAlwaysWork) {
  AdBanner* banner = Started();
  // The unrestricted pass goes first and ends with both views hidden. In the restricted pass a
  // view that is still hidden after a show call therefore proves that the call was ignored.
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "restricted" : "unrestricted");
    apply_ = restricted;
    banner->BannerShow();
    banner->RectBannerShow();
    EXPECT_EQ(fake_->banner_visible["banner-unit"], !restricted);
    EXPECT_EQ(fake_->mrec_visible["mrec-unit"], !restricted);
    banner->BannerHide();
    banner->RectBannerHide();
    EXPECT_FALSE(fake_->banner_visible["banner-unit"]);
    EXPECT_FALSE(fake_->mrec_visible["mrec-unit"]);
  }

  // Switched on while the views are up (a late boot reply): hiding still takes them down.
  apply_ = false;
  banner->BannerShow();
  banner->RectBannerShow();
  // The views are already up when the restriction comes on, so the hides below must not depend on
  // the same check as the shows.
  apply_ = true;
  banner->BannerHide();
  banner->RectBannerHide();
  EXPECT_FALSE(fake_->banner_visible["banner-unit"]);
  EXPECT_FALSE(fake_->mrec_visible["mrec-unit"]);

  for (const char* line :
       {"バナー表示", "バナー非表示", "レクタングルバナー表示", "レクタングルバナー非表示"})
    EXPECT_TRUE(Log::Contains(line)) << line;
}

TEST_F(AdBannerTest, TracesOnlyChangesOfWhatIsOnScreen) {
  AdBanner* banner = Started();
  banner->BannerShow();
  banner->BannerShow();
  banner->BannerHide();
  banner->BannerHide();
  banner->RectBannerShow();
  std::vector<std::string> ads;
  // Keeps the part of each trace line from "ad" onwards, dropping whatever stands before it, so
  // the comparison does not depend on that prefix.
  for (const std::string& l : Trace::Lines())
    if (l.find(" ad ") != std::string::npos) ads.push_back(l.substr(l.find(" ad ") + 1));
  // Five calls leave three lines, because the repeated show and the repeated hide change nothing.
  // The hide made during the start leaves no line either, as the banner was not yet visible.
  EXPECT_EQ(ads, (std::vector<std::string>{"ad banner SHOW", "ad banner HIDE", "ad mrec SHOW"}));
}
