// The persistent fade: which loads are followed by an interstitial (by the loaded scene's stage number and
// the scene the load started from), the fades over game time, the white mini transition that slides the
// new screen in, the image fade-out, a load that fails, and the debug panel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ads/AdBanner.h"
#include "ads/AdConfig.h"
#include "ads/VideoAds.h"
#include "app/FadeManagerQox.h"
#include "app/StageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/providers/SimulatedAdMediation.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace {

// Each tick in these tests advances game time by this fixed step, so timing tolerances can be
// given in frames: 2.5 * kDt is about 0.042 s.
constexpr float kDt = 1.0f / 60.0f;
// Compared with whole log lines by Seen, so it must match character for character.
constexpr const char* kNotDue = "インステ動画再生しません。";
constexpr const char* kNoStock = "インタースティシャル動画在庫なし";

// Scenes by name: a StageManager with the number given here; "Mini" carries UI/Screen; "Nowhere" cannot
// be built; any other name is an empty scene.
const std::map<std::string, int> kStageNumbers = {
    {"Stage01", 1}, {"Stage02", 2}, {"Stage04", 4},    {"Stage05", 5},      {"Stage06", 6},
    {"Stage08", 8}, {"Stage09", 9}, {"TitleScene", 1}, {"EndingScene", 10}, {"StageSelectScene", 0},
};

std::unique_ptr<mw::Scene> BuildScene(const std::string& name) {
  // Makes the load itself fail, which is how the failed-load test gets its error.
  if (name == "Nowhere") throw std::runtime_error("no scene file Nowhere");
  auto scene = std::make_unique<mw::Scene>(name);
  // A listed number of 0 still creates a StageManager. That differs from a name outside the table,
  // such as "Plain", which gets none.
  if (auto it = kStageNumbers.find(name); it != kStageNumbers.end())
    scene->CreateRoot("StageManager")->AddComponent<StageManager>()->stageno = it->second;
  if (name == "Mini") {
    mw::GameObject* ui = scene->CreateRoot("UI");
    ui->SetLayer(mw::Layer::UI);
    ui->AddChild("Screen");
  }
  return scene;
}

class FadeManagerQoxTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(mw::SimulatedAdMediation::Options{}); }
  void TearDown() override {
    // The listener captures this, so it has to go before the fixture does; clearing it first also
    // keeps shutdown messages out of first_seen_.
    mw::Log::SetListener(nullptr);
    mw::Engine::Shutdown();
    ForgetSingletons();
    mw::AdMediation::SetCurrent(nullptr);
  }

  // Both callers run this right after Engine::Shutdown, so that the next Instance() calls do not
  // hand back objects belonging to the engine just shut down.
  static void ForgetSingletons() {
    FadeManagerQox::ResetInstance();
    StageManager::ResetInstance();
    VideoAds::ResetInstance();
    AdBanner::ResetInstance();
  }

  // A fresh engine on `from`, with ads served as `options` say.
  void Reset(mw::SimulatedAdMediation::Options options, const std::string& from = "Stage01") {
    mw::Log::SetListener(nullptr);
    mw::Engine::Shutdown();
    ForgetSingletons();
    // These three override whatever the caller passed. The 0.1 s load delay fits inside the 0.5 s
    // settling run at the end of Reset.
    options.load_delay = 0.1;
    options.video_seconds = 0.5;
    options.auto_close_after = 0.1;
    ads_ = std::make_shared<mw::SimulatedAdMediation>(options);
    // The provider and the unit ids are in place before VideoAds and AdBanner are created below.
    mw::AdMediation::SetCurrent(ads_);
    AdConfig::Set("reward-unit", "interstitial-unit", "banner-unit", "mrec-unit", nullptr);
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "main-thread work",
                        [] { mw::MainThreadDispatcher::Instance().Drain(); });
    mw::SceneManager::SetBuilder(BuildScene);
    mw::SceneManager::LoadSceneNow(from);
    // Clearing here, after the starting scene has loaded, keeps that load's messages from
    // satisfying a later Seen or Contains.
    mw::Log::Clear();
    first_seen_.clear();
    // emplace ignores a key that is already present, so a repeated line keeps the time of its
    // first appearance.
    mw::Log::SetListener(
        [this](mw::LogLevel, const std::string& text) { first_seen_.emplace(text, mw::Time::time()); });
    // The pointer from an earlier Reset is stale by now and has to be fetched again.
    fade_ = FadeManagerQox::Instance();
    VideoAds::Instance();
    AdBanner::Instance();
    Run(0.5);  // the stage manager settles and the first interstitial is loaded (when there is fill)
  }

  // Ticks whole frames without passing the end. The 1e-6 slack keeps rounding from dropping the
  // last one: Run(0.05) gives three frames and Run(kDt) gives one.
  static void Run(double seconds) {
    const double end = mw::Time::time() + seconds;
    while (mw::Time::time() + kDt <= end + 1e-6) mw::Engine::Tick(kDt);
  }
  // Frames until the fade manager is idle again; false after `limit` seconds.
  bool RunToIdle(double limit = 10) {
    const double end = mw::Time::time() + limit;
    while (mw::Time::time() < end) {
      mw::Engine::Tick(kDt);
      // Latched every frame, because the short video can be over before the manager is idle.
      video_seen_ = video_seen_ || ads_->IsVideoShowing();
      // The two log conditions require that the load really went through, not just that nothing is
      // fading. Lines stay recorded until the next Reset, so this can wait only for the first load
      // after one.
      if (!fade_->isFading && !mw::SceneManager::LoadPending() && mw::Log::Contains("TransSceneTrans") &&
          first_seen_.count("OnSceneLoadedOnSceneLoaded"))
        return true;
    }
    return false;
  }
  bool Seen(const std::string& line) const { return first_seen_.count(line) > 0; }
  // With -1 for a line that never appeared, the EXPECT_NEAR checks on elapsed time fail instead of
  // passing by chance.
  double TimeOf(const std::string& line) const {
    auto it = first_seen_.find(line);
    return it == first_seen_.end() ? -1 : it->second;
  }
  mw::Widget* Overlay() const {
    mw::GameObject* o = fade_->gameObject()->Find(FadeManagerQox::kOverlayName);
    return o ? o->GetComponent<mw::Widget>() : nullptr;
  }

  std::shared_ptr<mw::SimulatedAdMediation> ads_;
  // Not owned; replaced by each Reset.
  FadeManagerQox* fade_ = nullptr;
  // Reset leaves this alone, so a test that runs several loads clears it itself.
  bool video_seen_ = false;
  std::map<std::string, double> first_seen_;
};

TEST_F(FadeManagerQoxTest, InterstitialFollowsLoadsIntoLaterStagesOnlyAndNeverFromTheListedScenes) {
  // Fill has an ad that plays, NoFill never gets one, and FailShow has one loaded whose showing
  // fails.
  enum class Ads { Fill, NoFill, FailShow };
  const struct {
    const char* from;
    const char* to;
    Ads ads;
    bool video;
    std::vector<std::string> lines;  // log lines that must appear
  } cases[] = {
      {"Stage04",
       "Stage05",
       Ads::Fill,
       true,
       {"stagenum ==== 5", "INTERSTITIAL_RESULT === CLOSE", "Interstitial動画再生 Close。"}},
      {"Stage05", "Stage08", Ads::Fill, true, {"stagenum ==== 8", "Interstitial動画再生 Close。"}},
      {"Stage05", "Stage04", Ads::Fill, false, {"stagenum ==== 4", kNotDue}},
      {"Stage08", "Stage09", Ads::Fill, false, {"stagenum ==== 9", kNotDue}},
      {"Stage01", "Stage02", Ads::Fill, false, {"stagenum ==== 2", kNotDue}},
      {"TitleScene", "Stage08", Ads::Fill, false, {"stagenum ==== 8", kNotDue}},
      {"EndingScene", "Stage06", Ads::Fill, false, {kNotDue}},
      {"StageSelectScene", "Stage05", Ads::Fill, false, {kNotDue}},
      {"Stage04", "Stage06", Ads::NoFill, false, {"stagenum ==== 6", kNoStock}},
      {"Stage04",
       "Stage05",
       Ads::FailShow,
       false,
       {"INTERSTITIAL_RESULT === FAILED", "Interstitial動画再生できません。"}},
  };
  // Each row starts from a fresh engine. Both ends of the move matter: Stage08 brings a video when
  // reached from Stage05 but not from TitleScene.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    mw::SimulatedAdMediation::Options options;
    options.fill = c.ads != Ads::NoFill;
    Reset(options, c.from);
    // Switched on only after Reset has given the ad time to load, so this row differs from the
    // empty stock of NoFill.
    if (c.ads == Ads::FailShow) {
      options.fail_show = true;
      ads_->SetOptions(options);
    }
    video_seen_ = false;
    fade_->LoadScene(c.to, 0.25f);
    // Checked before any tick: LoadScene records the starting scene at once.
    EXPECT_EQ(fade_->OldScene, c.from);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(fade_->NowScene, c.to);
    EXPECT_EQ(video_seen_, c.video);
    for (const std::string& line : c.lines) EXPECT_TRUE(Seen(line)) << line;
    // Holds for rows with no video too; a handler left behind would be called again by a later
    // interstitial.
    EXPECT_TRUE(VideoAds::Instance()->onInterstitialHandler.empty());
    // Checked only where a showing was attempted. LoadScene already raises the flag for a start
    // such as Stage01, even when the destination turns out not to be due.
    if (c.video || c.ads == Ads::FailShow) {
      EXPECT_FALSE(fade_->isInterstitial);
    }
  }
}

TEST_F(FadeManagerQoxTest, FadesOutOverTheIntervalAndInOverOneSecondOnGameTime) {
  // The banner has to be visible first, or its absence after the load starts would prove nothing.
  AdBanner::Instance()->BannerShow();
  ASSERT_TRUE(ads_->IsBannerVisible("banner-unit"));
  const double start = mw::Time::time();
  fade_->LoadScene("Stage02", 0.5f);
  EXPECT_TRUE(fade_->isFading);
  EXPECT_TRUE(fade_->isInterstitial);  // Stage01 is not one of the listed scenes
  Run(0.05);
  EXPECT_FALSE(ads_->IsBannerVisible("banner-unit"));

  // Below any alpha, so a first reading of 0 passes.
  float last = -1;
  // The 2 s bound turns a missing line into a failed check instead of an endless loop.
  while (!Seen("TransSceneTransSceneTransScene") && mw::Time::time() < start + 2) {
    EXPECT_GE(fade_->fadeAlpha, last);
    last = fade_->fadeAlpha;
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(Overlay()->color.a, fade_->fadeAlpha);
    EXPECT_EQ(Overlay()->color.r, 0);
    mw::Engine::Tick(kDt);
  }
  EXPECT_NEAR(TimeOf("TransSceneTransSceneTransScene") - start, 0.5, 2.5 * kDt);
  // The last reading comes before the final tick. A linear ramp over 0.5 s gains about 0.033 a
  // frame, so it may stop near 0.967.
  EXPECT_GT(last, 0.95f);
  const double loaded = TimeOf("OnSceneLoadedOnSceneLoaded");
  EXPECT_NEAR(loaded - start, 0.5, 2.5 * kDt);
  EXPECT_EQ(mw::SceneManager::ActiveScene()->name(), "Stage02");

  // the fade-in takes one second whatever the interval was
  last = 1;
  while (fade_->isFading && mw::Time::time() < start + 5) {
    EXPECT_LE(fade_->fadeAlpha, last + 1e-6f);
    last = fade_->fadeAlpha;
    mw::Engine::Tick(kDt);
  }
  // Measured from the load, not from the start of the fade-out.
  EXPECT_NEAR(mw::Time::time() - loaded, 1.0, 2.5 * kDt);
  EXPECT_FALSE(Overlay()->gameObject()->activeSelf());
  EXPECT_FALSE(ads_->IsBannerVisible("banner-unit")) << "nothing here shows the banner again";
}

TEST_F(FadeManagerQoxTest, AFailedLoadLiftsTheFadeAndLeavesNoSubscriptionBehind) {
  fade_->LoadScene("Nowhere", 0.25f);
  // Longer than the 0.25 s fade-out plus a one-second fade-in.
  Run(2);
  EXPECT_FALSE(fade_->isFading);
  EXPECT_TRUE(mw::Log::Contains("FadeManagerQox: scene Nowhere could not be loaded"));
  EXPECT_FALSE(Seen("OnSceneLoadedOnSceneLoaded"));
  // Loads a good scene without the fade manager. Had it stayed subscribed after the failure, it
  // would log its loaded line now.
  mw::SceneManager::LoadSceneNow("Stage05");
  EXPECT_FALSE(Seen("OnSceneLoadedOnSceneLoaded"));
}

TEST_F(FadeManagerQoxTest, WithoutAnyStageManagerNoInterstitialFollows) {
  Reset(mw::SimulatedAdMediation::Options{}, "Plain");
  fade_->LoadScene("Plain", 0.25f);
  ASSERT_TRUE(RunToIdle());
  // A missing stage number counts as not due, although the start is not one of the listed scenes.
  EXPECT_TRUE(Seen(kNotDue));
  EXPECT_TRUE(mw::Log::Contains("no StageManager in scene Plain"));
}

TEST_F(FadeManagerQoxTest, MiniLoadFadesThroughWhiteAndSlidesTheNewScreenIn) {
  const double start = mw::Time::time();
  fade_->MiniLoadScene("Mini", 0.25f);
  EXPECT_EQ(fade_->fadeColor.r, 1);
  EXPECT_TRUE(fade_->isFading);
  while (!Seen("OnSceneLoaded: Mini") && mw::Time::time() < start + 2) mw::Engine::Tick(kDt);
  EXPECT_TRUE(Seen("Single"));
  // Looked up only now, because the object does not exist until the new scene is built.
  mw::GameObject* screen = mw::SceneManager::FindPath("UI/Screen");
  ASSERT_NE(screen, nullptr);
  // Caught on the frame the load is reported, with the slide still at its starting offset of 1000
  // below.
  EXPECT_FLOAT_EQ(screen->localPosition.y, -1000);
  EXPECT_NE(fade_->fadeColor.r, 0) << "still white while the fade lifts";
  Run(0.5);
  EXPECT_FALSE(fade_->isFading);
  EXPECT_EQ(fade_->fadeColor.r, 0);
  EXPECT_EQ(fade_->fadeColor.a, 1);
  // Brings the total to 1.1 s after the load, by which time the slide has to be finished.
  Run(0.6);
  EXPECT_FLOAT_EQ(screen->localPosition.y, 0);
  EXPECT_FLOAT_EQ(screen->localPosition.z, 10);
  EXPECT_FALSE(Seen("OnSceneLoadedOnSceneLoaded")) << "the mini load is not a stage transition";
}

TEST_F(FadeManagerQoxTest, FadeOutImageRampsTheImageToZeroThenTellsItsListenersOnce) {
  auto* image = mw::SceneManager::CreateObject("Picture")->AddComponent<mw::Widget>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  int done = 0;
  // The handler is keyed by owner and captures the local done, so it must be removed before the
  // test returns.
  fade_->AddCompleteFadeOutHandler(this, [&] { ++done; });
  fade_->FadeOutImage(image, 0.5f);
  EXPECT_TRUE(fade_->isFading);
  Run(0.25);
  // Halfway through the 0.5 s; the 0.05 tolerance is about one and a half frames of the ramp.
  EXPECT_NEAR(image->alpha(), 0.5f, 0.05f);
  // Only alpha may change; the image keeps its own colour.
  EXPECT_FLOAT_EQ(image->color.g, 0.4f);
  Run(0.4);
  EXPECT_FALSE(fade_->isFading);
  EXPECT_LT(image->alpha(), 0.05f);
  EXPECT_EQ(done, 1);

  fade_->RemoveCompleteFadeOutHandler(this);
  fade_->FadeOutImage(image, 0.1f);
  Run(0.3);
  // The second fade has run its 0.1 s, so an unchanged count shows the removal took effect.
  EXPECT_EQ(done, 1);
  fade_->FadeOutImage(nullptr, 0.1f);
  // A null image is refused in the call itself, so no fade is left running.
  EXPECT_FALSE(fade_->isFading);
  EXPECT_TRUE(mw::Log::Contains("FadeOutImage: no image to fade"));
}

TEST_F(FadeManagerQoxTest, DebugPanelShowsTheSceneAndItsButtonLoadsWhileHiddenDuringFades) {
  fade_->DebugMode = true;
  // One frame lets the manager react to DebugMode before the panel is looked up.
  Run(kDt);
  mw::GameObject* panel = fade_->gameObject()->Find(FadeManagerQox::kDebugPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->Find("CurrentScene")->GetComponent<mw::Label>()->text, "Current Scene : Stage01");
  EXPECT_EQ(panel->Find("Name0")->GetComponent<mw::Label>()->text, "SampleScene");
  // Calls the handler directly, without going through input. Entry 0 should load the scene its
  // label names.
  panel->Find("LoadLevel0")->GetComponent<mw::Button>()->OnClick();
  EXPECT_EQ(fade_->OldScene, "Stage01");
  Run(kDt);
  EXPECT_FALSE(panel->activeSelf());
  ASSERT_TRUE(RunToIdle());
  // RunToIdle can return on the very frame the fade ends, so the panel gets one more frame to
  // reappear.
  Run(kDt);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(fade_->NowScene, "SampleScene");
}

}  // namespace
