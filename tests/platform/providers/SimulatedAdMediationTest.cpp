// The simulated ad service: loads answer on game time from the service thread, videos run their countdown
// in an overlay that blocks the game and report displayed / reward / hidden in order, the options and play
// modes change fill and show outcomes, and banners appear as views at the bottom and top of the screen.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/providers/SimulatedAdMediation.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"

using namespace mw;

namespace {
// Sixty ticks make one second of game time, which Seconds() relies on.
constexpr float kDt = 1.0f / 60.0f;

// Records every callback as "kind unit [code]" with the thread it came on.
struct Recorder {
  // Callbacks arrive on the service thread while the test thread empties the lists, so Add and
  // Take both hold this lock.
  std::mutex mutex;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;

  // The event and its thread id go in under one lock, so equal indexes in the two lists belong to
  // the same callback.
  void Add(std::string e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(std::move(e));
    threads.push_back(std::this_thread::get_id());
  }
  // Taking empties the record, so the next call returns only what came since. Successive calls
  // therefore check the order of events as well as their presence.
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> out;
    out.swap(events);
    threads.clear();
    return out;
  }
  // The callbacks both kinds of full-screen ad have, each recording its event.
  template <class Callbacks>
  Callbacks Recording() {
    // The lambdas keep a pointer to this recorder, so it must outlive the ad service that holds
    // them.
    Callbacks c;
    c.loaded = [this](const std::string& u) { Add("loaded " + u); };
    c.load_failed = [this](const std::string& u, int code) {
      Add("load_failed " + u + " " + std::to_string(code));
    };
    c.display_failed = [this](const std::string& u, int code) {
      Add("display_failed " + u + " " + std::to_string(code));
    };
    c.displayed = [this](const std::string& u) { Add("displayed " + u); };
    c.hidden = [this](const std::string& u) { Add("hidden " + u); };
    return c;
  }
  RewardedAdCallbacks Rewarded() {
    RewardedAdCallbacks c = Recording<RewardedAdCallbacks>();
    c.clicked = [this](const std::string& u) { Add("clicked " + u); };
    // The two extra reward arguments are dropped; the tests compare only the unit.
    c.reward_received = [this](const std::string& u, const std::string&, int) { Add("reward " + u); };
    return c;
  }
  InterstitialAdCallbacks Interstitial() { return Recording<InterstitialAdCallbacks>(); }
};

// Short times keep the tests quick: a load takes 15 frames, a video 120, and the closing delays 30
// each.
SimulatedAdMediation::Options Fast() {
  SimulatedAdMediation::Options o;
  o.load_delay = 0.25;
  o.video_seconds = 2;
  o.close_early_after = 0.5;
  o.auto_close_after = 0.5;
  return o;
}

class SimulatedAdMediationTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(Fast()); }
  void TearDown() override {
    ads_.reset();
    Engine::Shutdown();
  }
  // Tests also call this midway to begin again with other options. The old service goes before the
  // engine restarts, and the final Take drops anything recorded up to then, so each run begins
  // with an empty record.
  void Start(SimulatedAdMediation::Options o) {
    ads_.reset();
    mw::testing::StartEmptyScene();
    ads_ = std::make_shared<SimulatedAdMediation>(o);
    ads_->SetRewardedCallbacks(recorder_.Rewarded());
    ads_->SetInterstitialCallbacks(recorder_.Interstitial());
    recorder_.Take();
  }
  void Seconds(double s) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.25 s gives 15.5, cut to 15 ticks.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Engine::Tick(kDt);
  }
  void TapAt(Vec2 p) {
    Input::QueuePointerDown(p);
    Input::QueuePointerUp(p);
    for (int i = 0; i < 3; ++i) Engine::Tick(kDt);  // down and up land in separate frames
  }
  // A rewarded ad of "r" loaded and ready.
  void LoadRewarded() {
    // The wait equals the load delay set in Fast(), so a longer delay there needs a longer wait
    // here. The loaded event is taken off the record, and callers see only what follows. A failed
    // ASSERT leaves this helper but not the calling test.
    ads_->LoadRewardedAd("r");
    Seconds(0.25);
    ASSERT_TRUE(ads_->IsRewardedAdReady("r"));
    recorder_.Take();
  }
  GameObject* Find(const std::string& name) { return SceneManager::FindObject(name); }

  // Declared before the service so that it is destroyed after it, since the callbacks point here.
  Recorder recorder_;
  std::shared_ptr<SimulatedAdMediation> ads_;
};
}  // namespace

TEST_F(SimulatedAdMediationTest, LoadsAnswerAfterTheirDelayOnTheServiceThread) {
  struct Case {
    const char* mode;
    std::string answer;
    bool ready;
  };
  const Case cases[] = {
      {"fill", "loaded r", true},
      {"nofill", "load_failed r " + std::to_string(AdMediation::kErrorNoFill), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Start(Fast());
    ASSERT_EQ(ads_->ApplyMode(c.mode), std::nullopt);
    ads_->LoadRewardedAd("r");
    ads_->LoadRewardedAd("r");  // a second request while one is in flight is the same request
    // Twelve frames pass in silence and three more reach the fifteenth, when the answer is due.
    // This pins the delay from both sides.
    Seconds(0.2);
    EXPECT_TRUE(recorder_.Take().empty());
    Seconds(0.05);
    // The events are read in place because Take would also clear the thread ids checked next.
    EXPECT_EQ(recorder_.events, std::vector<std::string>{c.answer});
    ASSERT_EQ(recorder_.threads.size(), 1u);
    EXPECT_NE(recorder_.threads[0], std::this_thread::get_id());
    EXPECT_EQ(recorder_.threads[0], ads_->ServiceThreadId());
    recorder_.Take();
    EXPECT_EQ(ads_->IsRewardedAdReady("r"), c.ready);
    // The same unit name is not ready as an interstitial: readiness is kept apart for the two
    // kinds of ad.
    EXPECT_FALSE(ads_->IsInterstitialReady("r"));
  }
  // This refusal is due within 3 frames, well short of the 15 a load takes, and carries the
  // invalid unit code although the last mode applied was nofill.
  ads_->LoadInterstitial("");
  Seconds(0.05);
  EXPECT_EQ(recorder_.Take(),
            std::vector<std::string>{"load_failed  " + std::to_string(AdMediation::kErrorInvalidAdUnit)});
}

// With the times from Fast(), the video is shown at 0 s, the reward comes by 2 s and the overlay
// closes by 2.5 s. The record is emptied at each stop, so an event in the wrong stretch fails the
// test.
TEST_F(SimulatedAdMediationTest, ARewardedVideoCountsDownThenRewardsAndCloses) {
  LoadRewarded();
  ads_->ShowRewardedAd("r");
  EXPECT_FALSE(ads_->IsRewardedAdReady("r")) << "a shown ad is used up";
  GameObject* video = Find(SimulatedAdMediation::kVideoName);
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->layer(), Layer::UI);
  Label* countdown = Find(SimulatedAdMediation::kCountdownName)->GetComponent<Label>();
  Sprite* bar = Find(SimulatedAdMediation::kProgressName)->GetComponent<Sprite>();
  EXPECT_EQ(countdown->text, "2");
  EXPECT_GE(video->GetComponent<Sprite>()->depth, SimulatedAdMediation::kVideoDepth);
  const float full = 1000;  // the track under the picture

  Seconds(1);
  EXPECT_EQ(recorder_.Take(), std::vector<std::string>{"displayed r"});
  EXPECT_EQ(countdown->text, "1");
  // Halfway through the 2 seconds the bar should be 500 wide, and the tolerance allows 50 either
  // way.
  EXPECT_NEAR(bar->width, full / 2, full * 0.05f) << "the bar follows the countdown";
  Seconds(1);
  EXPECT_EQ(recorder_.Take(), std::vector<std::string>{"reward r"});
  EXPECT_FLOAT_EQ(bar->width, full);
  // The reward comes while the video is still up; closing waits for another half second.
  EXPECT_TRUE(ads_->IsVideoShowing());
  Seconds(0.5);
  EXPECT_EQ(recorder_.Take(), std::vector<std::string>{"hidden r"});
  EXPECT_FALSE(ads_->IsVideoShowing());
  EXPECT_EQ(Find(SimulatedAdMediation::kVideoName), nullptr) << "the overlay is inactive again";
}

TEST_F(SimulatedAdMediationTest, ShowOutcomesFollowTheOptions) {
  const std::string failed = "display_failed r " + std::to_string(AdMediation::kErrorDisplayFailed);
  const std::string not_ready = "display_failed r " + std::to_string(AdMediation::kErrorNotReady);
  struct Case {
    const char* name;
    // Changes the options on top of Fast(), so each case differs from the normal run only in what
    // it sets.
    std::function<void(SimulatedAdMediation::Options&)> set;
    // When false, the show is tried with no ad loaded, which must give the not-ready code and not
    // the display failure code.
    bool load;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"reward after close",
       [](auto& o) { o.reward_after_close = true; },
       true,
       {"displayed r", "hidden r", "reward r"}},
      {"closed early", [](auto& o) { o.close_early = true; }, true, {"displayed r", "hidden r"}},
      {"show fails", [](auto& o) { o.fail_show = true; }, true, {failed}},
      {"nothing loaded", [](auto&) {}, false, {not_ready}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedAdMediation::Options o = Fast();
    c.set(o);
    Start(o);
    if (c.load) LoadRewarded();
    ads_->ShowRewardedAd("r");
    // Three seconds outlast the longest case, 2 s of video and 0.5 s until it closes, so a late or
    // extra event would be caught too.
    Seconds(3);
    EXPECT_EQ(recorder_.Take(), c.events);
    EXPECT_FALSE(ads_->IsVideoShowing());
  }
}

TEST_F(SimulatedAdMediationTest, TheCloseButtonEndsAVideoEarlyAndNothingUnderTheVideoCanBeTapped) {
  GameObject* under = SceneManager::CreateObject("Under");
  under->SetLayer(Layer::UI);
  Widget* w = under->AddComponent<Widget>();
  // A 1920 square covers the whole 1280 x 1920 screen, so any tap the overlay lets through lands
  // on this button. The collider is given no size of its own and takes the widget's.
  w->width = w->height = 1920;
  under->AddComponent<BoxCollider2D>();
  int game_taps = 0;
  under->AddComponent<Button>()->on_click.AddListener("count", [&] { ++game_taps; });

  ads_->LoadInterstitial("i");
  Seconds(0.25);
  ads_->ShowInterstitial("i");
  // This point is well away from the close button, so the tap tests the blocking alone.
  TapAt({640, 1500});
  EXPECT_EQ(game_taps, 0);
  Widget* close = Find(SimulatedAdMediation::kCloseButtonName)->GetComponent<Widget>();
  // Screen y grows downwards, so a large x and a small y mean the top right corner.
  Rect r = close->ScreenRect();
  EXPECT_GT(r.x, 1000);
  EXPECT_LT(r.y, 300);
  TapAt({r.x + r.w / 2, r.y + r.h / 2});
  // Only two taps of 3 frames each have run since the show, far short of the 2 s video, so the
  // hidden event comes from the button and not from the countdown.
  EXPECT_EQ(recorder_.Take(), (std::vector<std::string>{"loaded i", "displayed i", "hidden i"}));
  EXPECT_FALSE(ads_->IsVideoShowing());
  // The same point now reaches the button, which also proves that the earlier zero was not due to
  // a tap that could never hit.
  TapAt({640, 1500});
  EXPECT_EQ(game_taps, 1) << "the game is tappable again";
}

TEST_F(SimulatedAdMediationTest, BannersAreStripsAtTheBottomAndTheRectangleSitsAtTheTop) {
  ads_->CreateBanner("b", AdViewPosition::BottomCenter);
  ads_->SetBannerExtraParameter("b", "adaptive_banner", "true");
  ads_->CreateMRec("m", AdViewPosition::TopCenter);
  EXPECT_FALSE(ads_->IsBannerVisible("b"));
  EXPECT_EQ(Find(SimulatedAdMediation::kBannerName), nullptr) << "created hidden";

  ads_->ShowBanner("b");
  ads_->ShowMRec("m");
  ads_->ShowBanner("unknown");  // never created: ignored
  // The banner spans the full 1280 width and its lower edge meets the bottom of the screen at
  // 1920.
  Rect banner = Find(SimulatedAdMediation::kBannerName)->GetComponent<Sprite>()->ScreenRect();
  EXPECT_FLOAT_EQ(banner.w, 1280);
  EXPECT_FLOAT_EQ(banner.y + banner.h, 1920);
  Rect mrec = Find(SimulatedAdMediation::kMRecName)->GetComponent<Sprite>()->ScreenRect();
  EXPECT_FLOAT_EQ(mrec.y, 0);
  EXPECT_FLOAT_EQ(mrec.x + mrec.w / 2, 640);

  ads_->HideBanner("b");
  ads_->HideMRec("m");
  EXPECT_EQ(Find(SimulatedAdMediation::kBannerName), nullptr);
  EXPECT_EQ(Find(SimulatedAdMediation::kMRecName), nullptr);

  // The engine going down takes the overlay with it; the views come back as they were on the next use.
  ads_->ShowBanner("b");
  // The banner is showing when the scene is replaced, and afterwards only the rectangle is shown
  // again. Both must be found, so the service itself has to remember which views were visible.
  mw::testing::StartEmptyScene();
  // The service must drop its root along with the old scene and not keep a pointer to a destroyed
  // object.
  EXPECT_EQ(ads_->OverlayRoot(), nullptr);
  ads_->ShowMRec("m");
  EXPECT_NE(Find(SimulatedAdMediation::kBannerName), nullptr);
  EXPECT_NE(Find(SimulatedAdMediation::kMRecName), nullptr);
}

TEST_F(SimulatedAdMediationTest, NoFillWithdrawsLoadedAdsAndFillBringsThemBack) {
  LoadRewarded();
  ASSERT_EQ(ads_->ApplyMode("nofill"), std::nullopt);
  // No new load is asked for: the mode change alone reports the failure for the ad that was ready,
  // within one frame.
  Engine::Tick(kDt);
  EXPECT_EQ(recorder_.Take(),
            std::vector<std::string>{"load_failed r " + std::to_string(AdMediation::kErrorNoFill)});
  EXPECT_FALSE(ads_->IsRewardedAdReady("r"));

  ASSERT_EQ(ads_->ApplyMode("fill"), std::nullopt);
  LoadRewarded();

  // A refused mode returns a reason that names it, where an accepted one returns nullopt.
  std::optional<std::string> why = ads_->ApplyMode("sometimes");
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("sometimes"), std::string::npos);
  EXPECT_TRUE(ads_->options().fill) << "an unknown mode changes nothing";
}
