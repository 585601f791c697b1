// Rewarded and interstitial results reach their listeners once, on the main thread after the
// dispatcher has run (except a rewarded display failure), and failed loads follow the retry schedule:
// five quick retries two frames apart, then a 10-second pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdTypes.h"
#include "ads/VideoAds.h"
#include "audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/play/Trace.h"
#include "tests/ads/FakeAdMediation.h"

using namespace mw;
using ads_testing::FakeAdMediation;
using R = VideoAds::REWARD_RESULT;
using I = VideoAds::INTERSTITIAL_RESULT;

namespace {
// Drives VideoAds through a FakeAdMediation set as the current service. A test fires service
// callbacks on another thread that has finished by the time the call returns, checks what changed
// inside the callback, and then lets the main-thread work run. That work runs either through a
// direct Drain, with no frame passing, or through Frames, where a BeginFrame hook drains the
// dispatcher. The fixture's Restart builds the engine, service and holder anew, and loops over
// cases call it so that flags and counts start afresh. Ticks last 1/60 s, so a 10-second pause is
// 600 frames.
constexpr float kDt = 1.0f / 60.0f;

// A hint-window-like listener: subscribes once, and removes itself the first time it is called.
template <class Result>
struct Listener {
  std::vector<Result> heard;
  // Thread of the latest call; until then a default id, which matches no running thread.
  std::thread::id thread;
};

// The listener's address is its key in the handler, so removing it first makes a repeated
// subscription leave one entry. The lambda holds the listener by reference, so the listener must
// outlive its subscription.
void Subscribe(VideoAds* v, Listener<R>& l) {
  v->onRewardHandler.Remove(&l);
  v->onRewardHandler.Add(&l, [&l](VideoAds* sender, R r) {
    sender->onRewardHandler.Remove(&l);
    l.heard.push_back(r);
    l.thread = std::this_thread::get_id();
  });
}

// Unlike the rewarded overload, this adds without removing first, so call it once per listener.
void Subscribe(VideoAds* v, Listener<I>& l) {
  v->onInterstitialHandler.Add(&l, [&l](VideoAds* sender, I r) {
    sender->onInterstitialHandler.Remove(&l);
    l.heard.push_back(r);
    l.thread = std::this_thread::get_id();
  });
}

// Counts the trace lines that contain the text anywhere. The comparison adds 0 or 1, so a line
// with two matches still counts once.
int TraceCount(const std::string& line) {
  int n = 0;
  for (const std::string& l : Trace::Lines()) n += l.find(line) != std::string::npos;
  return n;
}

class VideoAdsTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  // The dispatcher and the current service are process-wide, so leftovers would reach whatever
  // test runs next. The clear follows the shutdown so that work posted up to then is dropped too.
  void TearDown() override {
    Engine::Shutdown();
    MainThreadDispatcher::Instance().Clear();
    AdMediation::SetCurrent(nullptr);
  }

  // A fresh engine with the game's main-thread drain, a fake service and a new holder.
  void Restart() {
    RegisterAdTypes();
    Engine::Shutdown();
    MainThreadDispatcher::Instance().Clear();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("S");
    // Posted work runs at the start of a frame, so a callback fired between two ticks has its work
    // handled by the next tick.
    Engine::AddHook(EnginePhase::BeginFrame, "main-thread work",
                    [] { MainThreadDispatcher::Instance().Drain(); });
    fake_ = std::make_shared<FakeAdMediation>();
    AdMediation::SetCurrent(fake_);
    AdConfig::Set("reward-unit", "inter-unit", "banner-unit", "mrec-unit", nullptr);
    // The logs are emptied before the holder exists, so the lines it writes while being created
    // can still be checked.
    Log::Clear();
    Trace::Clear();
    // This comes last because creating the holder reads the unit ids and asks the current service
    // for its first loads, so the service and the configuration must already be in place.
    ads_ = VideoAds::Instance();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kDt);
  }
  // Frames until a load of `f` is requested; returns how many it took (`limit` + 1 when none came).
  int FramesUntilLoad(FakeAdMediation::Format f, int limit) {
    // Only loads requested after this point count, not those a callback has already asked for.
    // With a limit of 5, a result of 6 means that no load came.
    size_t before = fake_->LoadCount(f);
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (fake_->LoadCount(f) > before) return i;
    }
    return limit + 1;
  }

  std::shared_ptr<FakeAdMediation> fake_;
  // Not deleted by the fixture. Restart replaces it, and it must not be used once its game object
  // has been destroyed.
  VideoAds* ads_ = nullptr;
};

enum Callback { kReward, kHidden, kDisplayFailed };

// Fires the whole sequence on one service thread with no main-thread work in between, so the
// holder has to sort out the order from what the callbacks recorded.
void Fire(FakeAdMediation& fake, const std::vector<Callback>& sequence) {
  FakeAdMediation::FromServiceThread([&] {
    for (Callback c : sequence) {
      if (c == kReward) fake.rewarded.reward_received("reward-unit", "hint", 1);
      if (c == kHidden) fake.rewarded.hidden("reward-unit");
      if (c == kDisplayFailed) fake.rewarded.display_failed("reward-unit", AdMediation::kErrorDisplayFailed);
    }
  });
}
}  // namespace

TEST_F(VideoAdsTest, CreationRegistersBothFormatsAndRequestsTheFirstLoads) {
  EXPECT_EQ(ads_->adUnitId, "reward-unit");
  EXPECT_EQ(ads_->Inter_adUnitId, "inter-unit");
  // No frame has run yet, so the first loads are requested during creation itself and not through
  // posted work.
  EXPECT_EQ(fake_->LoadCount(FakeAdMediation::kRewarded), 1u);
  EXPECT_EQ(fake_->LoadCount(FakeAdMediation::kInterstitial), 1u);
  EXPECT_TRUE(Log::Contains("動画初期化"));
  EXPECT_EQ(ads_->gameObject()->name, "__VideoAds");

  EXPECT_FALSE(ads_->isAvailable_Reward());
  // Availability follows the service's current answer, and making one format ready leaves the
  // other unavailable.
  fake_->rewarded_ready = true;
  EXPECT_TRUE(ads_->isAvailable_Reward());
  EXPECT_FALSE(ads_->isAvailable_Interstitial());
}

TEST_F(VideoAdsTest, RewardedShowReportsItsResultOnceAndTheListenerLeaves) {
  struct Case {
    const char* name;
    std::vector<Callback> callbacks;
    std::vector<R> heard;
    bool heard_in_callback;  // before any main-thread work ran
  };
  // A success needs both the reward and the close, in either order. A close alone yields no
  // result, and a display failure wins over a reward and close that follow it.
  const Case cases[] = {
      {"reward, then close", {kReward, kHidden}, {R::SUCESS}, false},
      {"close, then reward", {kHidden, kReward}, {R::SUCESS}, false},
      {"closed early", {kHidden}, {}, false},
      {"display failure, then reward and close", {kDisplayFailed, kReward, kHidden}, {R::FAILED}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    fake_->rewarded_ready = true;
    Listener<R> listener;
    ASSERT_TRUE(ads_->isAvailable_Reward());
    VideoAds::RewardShow();
    Subscribe(ads_, listener);
    Subscribe(ads_, listener);  // the hint window's remove-then-add keeps it subscribed once
    EXPECT_EQ(fake_->rewarded_shows, 1);
    EXPECT_EQ(ads_->isRewardStat, VideoAds::REWARD_PLAY_STAT::PLAYING);
    size_t loads = fake_->LoadCount(FakeAdMediation::kRewarded);

    Fire(*fake_, c.callbacks);
    if (c.heard_in_callback) {
      EXPECT_EQ(listener.heard, c.heard);
      // The display failure is announced inside the callback, so the listener runs on the service
      // thread.
      EXPECT_NE(listener.thread, std::this_thread::get_id());
    } else {
      EXPECT_TRUE(listener.heard.empty()) << "nothing reaches the listener before the main thread runs";
    }
    // The play state changes with the main-thread work, so it still reads PLAYING even when the
    // failure has already been heard.
    EXPECT_EQ(ads_->isRewardStat, VideoAds::REWARD_PLAY_STAT::PLAYING);

    // Draining directly runs the posted result work without a frame passing.
    MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(listener.heard, c.heard);
    // Nothing else was decided either (a listener that left would not notice a late SUCESS).
    EXPECT_EQ(ads_->isRewardComplete, c.heard.empty() ? R::FAILED : c.heard.back());
    if (!c.heard.empty()) {
      EXPECT_EQ(ads_->onRewardHandler.CountOf(&listener), 0);
      EXPECT_EQ(TraceCount(std::string("ad reward ") + VideoAds::NameOf(c.heard[0])), 1);
      if (!c.heard_in_callback) {
        EXPECT_EQ(listener.thread, std::this_thread::get_id());
      }
    } else {
      // An early close sends nothing, so the listener is still subscribed and waiting.
      EXPECT_EQ(ads_->onRewardHandler.CountOf(&listener), 1);
    }
    EXPECT_EQ(ads_->isRewardStat, VideoAds::REWARD_PLAY_STAT::STOP);
    Frames(2);  // the reload posted by the close
    EXPECT_EQ(listener.heard, c.heard);
    // Every ending asks for a new ad: one reload per close, one per display failure.
    size_t expected_reloads = std::count(c.callbacks.begin(), c.callbacks.end(), kHidden) +
                              std::count(c.callbacks.begin(), c.callbacks.end(), kDisplayFailed);
    // In the display-failure case the failure and the later close each ask for an ad, so the count
    // ends two above its value after the show.
    EXPECT_EQ(fake_->LoadCount(FakeAdMediation::kRewarded), loads + expected_reloads);
  }
}

TEST_F(VideoAdsTest, FailedShowBlocksALateSuccessUntilTheNextShowClearsIt) {
  fake_->rewarded_ready = true;
  Listener<R> first;
  VideoAds::RewardShow();
  Subscribe(ads_, first);
  Fire(*fake_, {kDisplayFailed, kReward});
  // The late reward is still recorded, but the failed flag keeps it from turning into a success.
  EXPECT_TRUE(ads_->rewardState().failed);
  EXPECT_TRUE(ads_->rewardState().reward);

  Listener<R> second;
  // No frame has run since the first show, so work it posted may still be queued when this show
  // clears the three flags. The single frame below then runs that work together with the second
  // show's.
  VideoAds::RewardShow();
  EXPECT_FALSE(ads_->rewardState().failed || ads_->rewardState().reward || ads_->rewardState().close);
  Subscribe(ads_, second);
  Fire(*fake_, {kReward, kHidden});
  Frames(1);
  // The first listener left when it heard the failure, so the second show's success does not reach
  // it.
  EXPECT_EQ(first.heard, std::vector<R>{R::FAILED});
  EXPECT_EQ(second.heard, std::vector<R>{R::SUCESS});
  EXPECT_EQ(ads_->isRewardComplete, R::SUCESS);
}

TEST_F(VideoAdsTest, InterstitialResultsReachAListenerOnceOnTheMainThread) {
  struct Case {
    const char* name;
    std::function<void(FakeAdMediation&)> fire;
    I heard;
    // True when the new load is requested inside the callback itself. A close posts its reload,
    // and a load failure goes through the retry steps, so for those two the count has not moved
    // yet when the callback returns.
    bool reload_in_callback;
  };
  const Case cases[] = {
      {"closed", [](FakeAdMediation& f) { f.interstitial.hidden("inter-unit"); }, I::CLOSE, false},
      {"display failure",
       [](FakeAdMediation& f) {
         f.interstitial.display_failed("inter-unit", AdMediation::kErrorDisplayFailed);
       },
       I::FAILED, true},
      {"load failure while subscribed",
       [](FakeAdMediation& f) { f.interstitial.load_failed("inter-unit", AdMediation::kErrorNoFill); },
       I::FAILED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    fake_->interstitial_ready = true;
    ASSERT_TRUE(ads_->isAvailable_Interstitial());
    VideoAds::InterstitialShow();
    EXPECT_EQ(fake_->interstitial_shows, 1);
    EXPECT_TRUE(Log::Contains("インタースティシャル動画再生します"));
    Listener<I> listener;
    Subscribe(ads_, listener);
    size_t loads = fake_->LoadCount(FakeAdMediation::kInterstitial);

    FakeAdMediation::FromServiceThread([&] { c.fire(*fake_); });
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(fake_->LoadCount(FakeAdMediation::kInterstitial), loads + (c.reload_in_callback ? 1 : 0));
    // Three frames cover the slowest of these cases, the load retry, which needs one frame for the
    // retry step and one for the load.
    Frames(3);
    EXPECT_EQ(listener.heard, std::vector<I>{c.heard});
    EXPECT_EQ(listener.thread, std::this_thread::get_id());
    EXPECT_TRUE(ads_->onInterstitialHandler.empty());
    EXPECT_EQ(TraceCount(std::string("ad interstitial ") + VideoAds::NameOf(c.heard)), 1);
    EXPECT_EQ(fake_->LoadCount(FakeAdMediation::kInterstitial), loads + 1) << "one new load per ending";
  }
}

TEST_F(VideoAdsTest, InterstitialDisplayFailureEndsTheSoundInterruptionOnTheMainThread) {
  SoundManager* sound = SoundManager::Instance();
  // The pause is set directly, with no show, so the display-failure handling is what has to lift
  // it.
  sound->MuteOn();
  ASSERT_TRUE(sound->isPause);
  FakeAdMediation::FromServiceThread(
      [&] { fake_->interstitial.display_failed("inter-unit", AdMediation::kErrorDisplayFailed); });
  // The callback has finished by now, yet the sound stays paused until the posted work runs on the
  // main thread.
  EXPECT_TRUE(sound->isPause);
  MainThreadDispatcher::Instance().Drain();
  EXPECT_FALSE(sound->isPause);
  EXPECT_TRUE(Log::Contains("VideoAds インタースティシャル広告表示失敗"));
}

TEST_F(VideoAdsTest, SixRewardedLoadFailuresGiveFiveQuickRetriesThenATenSecondPause) {
  ASSERT_EQ(fake_->LoadCount(FakeAdMediation::kRewarded), 1u);
  for (int retry = 0; retry < 5; ++retry) {
    SCOPED_TRACE(retry);
    fake_->FailLoad(FakeAdMediation::kRewarded);
    // Frame 1 runs the posted retry step, which posts the load; frame 2 runs the load.
    EXPECT_EQ(FramesUntilLoad(FakeAdMediation::kRewarded, 5), 2);
    // The log line carries the count before it is raised: the first retry logs 0 and leaves
    // retrycnt at 1, the fifth logs 4 and leaves it at 5.
    EXPECT_TRUE(Log::Contains("リワード広告の読み込みに失敗しているのでリトライ === 回数" +
                              std::to_string(retry) + "回目"));
    EXPECT_EQ(ads_->retrycnt, retry + 1);
  }
  EXPECT_FALSE(Log::Contains("読み込み停止します"));

  fake_->FailLoad(FakeAdMediation::kRewarded);
  // Retry step (1 frame), 10 s routine (600 frames), posted load (1 frame).
  EXPECT_EQ(FramesUntilLoad(FakeAdMediation::kRewarded, 700), 602);
  EXPECT_TRUE(Log::Contains("リワード広告の読み込み\u3000リトライが5回を超えたので読み込み停止します。"));
  EXPECT_TRUE(Log::Contains("リワード 読み込み停止から10秒経過したので再度リクエストします。"));
  // After the pause the count reads 1, not 0.
  EXPECT_EQ(ads_->retrycnt, 1);

  fake_->SucceedLoad(FakeAdMediation::kRewarded);
  // No frame runs between the callback and this check, so the reset happens in the callback
  // itself.
  EXPECT_EQ(ads_->retrycnt, 0) << "a successful load restarts the rewarded count at once";
  // One load at creation, five quick retries and one after the pause make seven.
  EXPECT_EQ(fake_->LoadCount(FakeAdMediation::kRewarded), 7u);
}

TEST_F(VideoAdsTest, OnlyTheRewardedCountRestartsAtASuccessfulLoad) {
  // Two failures, a successful load, then four more failures: the interstitial pauses after its fifth
  // counted retry, the rewarded one is still retrying quickly.
  for (auto format : {FakeAdMediation::kRewarded, FakeAdMediation::kInterstitial}) {
    SCOPED_TRACE(format == FakeAdMediation::kRewarded ? "rewarded" : "interstitial");
    Restart();
    for (int i = 0; i < 2; ++i) {
      fake_->FailLoad(format);
      ASSERT_EQ(FramesUntilLoad(format, 5), 2);
    }
    fake_->SucceedLoad(format);
    for (int i = 0; i < 3; ++i) {
      fake_->FailLoad(format);
      ASSERT_EQ(FramesUntilLoad(format, 5), 2);
    }
    fake_->FailLoad(format);
    if (format == FakeAdMediation::kRewarded) {
      EXPECT_EQ(FramesUntilLoad(format, 5), 2);
      // The success brought the count back to 0, and the three failures plus this one make 4,
      // still below the limit.
      EXPECT_EQ(ads_->retrycnt, 4);
    } else {
      // The success left the count at 2, and three more retries made it 5. The failure just fired
      // therefore leads to the pause instead of a sixth quick retry.
      EXPECT_EQ(ads_->interretrycnt, 5);
      EXPECT_EQ(FramesUntilLoad(format, 700), 602);
      EXPECT_TRUE(Log::Contains(
          "インタースティシャル広告の読み込み\u3000リトライが5回を超えたので読み込み停止します。"));
      EXPECT_TRUE(
          Log::Contains("インタースティシャル読み込み停止から10秒経過したので再度リクエストします。"));
      EXPECT_EQ(ads_->interretrycnt, 1);
    }
  }
}

TEST_F(VideoAdsTest, WorkPostedForAHolderThatIsGoneIsDropped) {
  fake_->FailLoad(FakeAdMediation::kRewarded);
  // Makes sure that work really is waiting, otherwise the checks below would pass without testing
  // anything.
  ASSERT_GT(MainThreadDispatcher::Instance().Pending(), 0u);
  GameObject::Destroy(ads_->gameObject());
  // The destruction is completed here and not by a tick, because a tick would drain the posted
  // retry while the holder still existed.
  GameObject::FlushDestroyed();
  EXPECT_FALSE(fake_->rewarded.loaded) << "the holder unhooked itself from the service";
  size_t loads = fake_->LoadCount(FakeAdMediation::kRewarded);
  // A quick retry needs two frames, so three would show a load if the posted work still ran.
  Frames(3);
  EXPECT_EQ(fake_->LoadCount(FakeAdMediation::kRewarded), loads);
}
