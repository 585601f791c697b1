// The play script's `ads` command steers the simulated service, and each mode gives the rewarded-video
// outcome a hint window would see, end to end through the service's own thread and overlay.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdTypes.h"
#include "ads/VideoAds.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/SceneManager.h"
#include "platform/play/PlayScript.h"
#include "platform/play/PlayScriptRunner.h"
#include "platform/providers/SimulatedAdMediation.h"
#include "tests/ads/FakeAdMediation.h"

using namespace mw;
using R = VideoAds::REWARD_RESULT;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Runs the real play-script command against a simulated service with short delays. Restart builds
// a fresh engine, scene and service, so one test can go through several modes without carrying
// anything over.
class AdTypesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAdTypes();
    InstallAdScriptHook();
    Restart();
  }
  // The script hook installed in SetUp is global, so it is reset here along with the service and
  // any queued main-thread work.
  void TearDown() override {
    Engine::Shutdown();
    MainThreadDispatcher::Instance().Clear();
    AdMediation::SetCurrent(nullptr);
    PlayScriptRunner::ResetHooks();
  }
  void Restart() {
    Engine::Shutdown();
    MainThreadDispatcher::Instance().Clear();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("S");
    // Work queued for the main thread runs only when drained, so without this hook callbacks
    // posted there would never reach the test.
    Engine::AddHook(EnginePhase::BeginFrame, "main-thread work",
                    [] { MainThreadDispatcher::Instance().Drain(); });
    // The delays fit the waits in the test: a load takes 0.1 against a wait of 0.5, and a full
    // video with its close and the next load takes about 1 + 0.2 + 0.1 = 1.3 against a wait of 2.
    SimulatedAdMediation::Options o;
    o.load_delay = 0.1;
    o.video_seconds = 1;
    o.close_early_after = 0.3;
    o.auto_close_after = 0.2;
    simulated_ = std::make_shared<SimulatedAdMediation>(o);
    AdMediation::SetCurrent(simulated_);
    AdConfig::Set("reward-unit", "inter-unit", "banner-unit", "mrec-unit", nullptr);
  }
  PlayScriptRunner::Result Run(const std::string& text) {
    PlayScriptRunner runner([] { Engine::Tick(kDt); });
    return runner.Run(PlayScript::Parse(text, "ads.play"));
  }
  // Advances by whole frames: 0.5 gives 30 ticks and 2 gives 120, with any fraction of a frame
  // dropped.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) Engine::Tick(kDt);
  }

  std::shared_ptr<SimulatedAdMediation> simulated_;
};
}  // namespace

TEST_F(AdTypesTest, EachModeGivesTheRewardedOutcomeAHintWindowSees) {
  struct Case {
    const char* mode;
    bool available;
    std::vector<R> heard;
  };
  // In "failshow" the ad loads and only its showing fails, so it still counts as available.
  // "closeearly" expects no result at all, neither success nor failure.
  const Case cases[] = {
      {"fill", true, {R::SUCESS}},
      {"nofill", false, {}},
      {"failshow", true, {R::FAILED}},
      {"closeearly", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Must come before the script line, since it replaces the service whose mode that line sets.
    Restart();
    ASSERT_EQ(Run(std::string("ads ") + c.mode + "\n").exit_code, 0);
    // The holder comes up when the service reports that it is initialised, as at boot.
    simulated_->SetSdkKey("development-key");
    simulated_->Initialize([] { VideoAds::Instance(); });
    Seconds(0.5);
    VideoAds* ads = VideoAds::Instance();
    ASSERT_EQ(ads->isAvailable_Reward(), c.available);
    if (!c.available) continue;

    std::vector<R> heard;
    // The handler is added after the show call, so the test relies on the outcome arriving in a
    // later tick.
    VideoAds::RewardShow();
    ads->onRewardHandler.Add(&heard, [&heard](VideoAds* sender, R r) {
      sender->onRewardHandler.Remove(&heard);
      heard.push_back(r);
    });
    Seconds(2);
    EXPECT_EQ(heard, c.heard);
    if (c.heard != std::vector<R>{R::FAILED}) {  // only a close ends PLAYING; a failed show never closes
      EXPECT_EQ(ads->isRewardStat, VideoAds::REWARD_PLAY_STAT::STOP);
    }
    EXPECT_FALSE(simulated_->IsVideoShowing());
    EXPECT_TRUE(ads->isAvailable_Reward()) << "a new ad was loaded after the show";
  }
}

TEST_F(AdTypesTest, AServiceThatCannotBeSteeredFailsTheScriptLine) {
  // Replaces the simulated service from SetUp with a fake that the command cannot steer.
  AdMediation::SetCurrent(std::make_shared<ads_testing::FakeAdMediation>());
  PlayScriptRunner::Result r = Run("ads nofill\n");
  EXPECT_EQ(r.exit_code, 1);
  // The script name given to Parse and the number of the failing line must both appear in the
  // message.
  EXPECT_NE(r.message.find("ads.play:1"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("not the simulated one"), std::string::npos) << r.message;
}
