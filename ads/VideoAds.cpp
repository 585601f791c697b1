/*
 * Turns the ad service's callbacks into a single result per show and keeps the next ad loading.
 * Awake registers the callbacks and requests the first loads; later events either reload or enter
 * a retry chain that ends in a timed pause. The rewarded path collects its flags in rewardBits_,
 * because reward and close may come in either order and from different threads. Engine work goes
 * through PostToMain, which drops it once the holder is gone.
 */
#include "ads/VideoAds.h"

#include "ads/AdConfig.h"
#include "audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/TypeRegistry.h"
#include "platform/play/Trace.h"

namespace {
// One bit per event, so they combine in a single atomic value: reward plus close is 1 + 2 = 3.
constexpr unsigned kReward = 1, kClose = 2, kFailed = 4;
// Quick retries before a pause; the count is checked before it is raised, so "> 4" allows five.
constexpr int kQuickRetries = 4;
constexpr double kRetryPauseSeconds = 10;

void Say(const std::string& line) {
  mw::Log::Info(line);
}
}  // namespace

const char* VideoAds::NameOf(REWARD_RESULT result) {
  switch (result) {
    case REWARD_RESULT::SUCESS:
      return "SUCESS";
    case REWARD_RESULT::STOP:
      return "STOP";
    case REWARD_RESULT::FAILED:
      return "FAILED";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

const char* VideoAds::NameOf(INTERSTITIAL_RESULT result) {
  switch (result) {
    case INTERSTITIAL_RESULT::CLOSE:
      return "CLOSE";
    case INTERSTITIAL_RESULT::FAILED:
      return "FAILED";
  }
  return "?";
}

VideoAds::RewardState VideoAds::rewardState() const {
  // Loaded once so the three flags belong to the same moment; bits of 3 give reward and close
  // true, failed false.
  unsigned bits = rewardBits_.load();
  return RewardState{(bits & kReward) != 0, (bits & kClose) != 0, (bits & kFailed) != 0};
}

mw::AdMediation& VideoAds::Service() {
  // Kept after the first lookup, so OnDestroy clears the callbacks on the same service that
  // received them.
  if (!service_) service_ = mw::AdMediation::Current();
  return *service_;
}

void VideoAds::PostToMain(std::function<void(VideoAds&)> work) {
  // The queued work holds only a weak reference to the token, which dies with the holder. If lock
  // fails, the raw this pointer is never used.
  std::weak_ptr<int> alive = alive_;
  mw::MainThreadDispatcher::Instance().Post([alive, this, work = std::move(work)] {
    if (alive.lock()) work(*this);
  });
}

// ---- lifecycle ----

void VideoAds::Awake() {
  Say("動画初期化");
  InitializeRewardedAds();
  InitializeInterstitialAds();
}

void VideoAds::Start() {
  mw::MainThreadDispatcher::Instance();
}

void VideoAds::OnDestroy() {
  // Without a cached service no callbacks were registered, so there is nothing to clear.
  if (!service_) return;
  // The registered lambdas capture this, so empty sets have to replace them before the holder goes
  // away.
  service_->SetRewardedCallbacks({});
  service_->SetInterstitialCallbacks({});
}

void VideoAds::InitializeRewardedAds() {
  adUnitId = AdConfig::rewardAdUnitId;
  mw::RewardedAdCallbacks c;
  c.loaded = [this](const std::string& u) { OnRewardedAdLoadedEvent(u); };
  c.load_failed = [this](const std::string& u, int code) { OnRewardedAdFailedEvent(u, code); };
  c.display_failed = [this](const std::string& u, int code) { OnRewardedAdFailedToDisplayEvent(u, code); };
  c.displayed = [this](const std::string& u) { OnRewardedAdDisplayedEvent(u); };
  c.clicked = [this](const std::string& u) { OnRewardedAdClickedEvent(u); };
  c.hidden = [this](const std::string& u) { OnRewardedAdDismissedEvent(u); };
  c.reward_received = [this](const std::string& u, const std::string& label, int amount) {
    OnRewardedAdReceivedRewardEvent(u, label, amount);
  };
  // Registered before the load request, so its outcome already finds the handlers in place.
  Service().SetRewardedCallbacks(std::move(c));
  Service().LoadRewardedAd(adUnitId);
}

void VideoAds::InitializeInterstitialAds() {
  Inter_adUnitId = AdConfig::interstitialAdUnitId;
  mw::InterstitialAdCallbacks c;
  c.loaded = [this](const std::string& u) { OnInterstitialLoadedEvent(u); };
  c.load_failed = [this](const std::string& u, int code) { OnInterstitialFailedEvent(u, code); };
  c.display_failed = [this](const std::string& u, int code) { OnInterstitialDisplayFailedEvent(u, code); };
  c.hidden = [this](const std::string& u) { OnInterstitialDismissedEvent(u); };
  Service().SetInterstitialCallbacks(std::move(c));
  Service().LoadInterstitial(Inter_adUnitId);
}

// ---- public operations ----

bool VideoAds::isAvailable_Reward() {
  return Service().IsRewardedAdReady(adUnitId);
}

void VideoAds::RewardShow() {
  VideoAds* v = Instance();
  // Cleared before the service is asked to show, since callbacks may come from another thread at
  // once and a later clear would wipe their flags. It also lifts a kFailed left by the previous
  // show.
  v->rewardBits_ = 0;
  v->Service().ShowRewardedAd(v->adUnitId);
  v->isRewardStat = REWARD_PLAY_STAT::PLAYING;
}

bool VideoAds::isAvailable_Interstitial() {
  return Service().IsInterstitialReady(Inter_adUnitId);
}

void VideoAds::InterstitialShow() {
  Say("インタースティシャル動画再生します");
  VideoAds* v = Instance();
  v->Service().ShowInterstitial(v->Inter_adUnitId);
}

// ---- rewarded callbacks ----

void VideoAds::OnRewardedAdLoadedEvent(const std::string&) {
  Say("VideoAds OnRewardedAdLoadedEvent 報われた広告を表示する準備ができました。");
  // This may run on the service's thread while RewardRetry reads the count on the main thread,
  // hence the atomic.
  retrycnt = 0;
}

void VideoAds::OnRewardedAdFailedEvent(const std::string&, int error_code) {
  Say("VideoAds OnRewardedAdFailedEvent");
  Say("VideoAds 広告の読み込みに失敗 === " + std::to_string(error_code));
  // RewardRetry may start a routine, so it is posted to the main thread. Reward listeners are not
  // told about a failed load.
  PostToMain([](VideoAds& v) { v.RewardRetry(); });
}

void VideoAds::OnRewardedAdFailedToDisplayEvent(const std::string&, int error_code) {
  Say("VideoAds OnRewardedAdFailedToDisplayEvent");
  Say("VideoAds 広告が表示されませんでした === " + std::to_string(error_code));
  Service().LoadRewardedAd(adUnitId);
  // Stored before the dispatch, so a listener that reads the field sees the same result it is
  // handed.
  isRewardComplete = REWARD_RESULT::FAILED;
  // Marked before the listeners hear it: a listener that shows again at once must not have its new show
  // blocked by this failure.
  rewardBits_.fetch_or(kFailed);
  dispatchRewardEvent(REWARD_RESULT::FAILED);
}

void VideoAds::OnRewardedAdDisplayedEvent(const std::string&) {
  Say("VideoAds OnRewardedAdDisplayedEvent");
}

void VideoAds::OnRewardedAdClickedEvent(const std::string&) {
  Say("VideoAds OnRewardedAdClickedEvent");
}

void VideoAds::OnRewardedAdDismissedEvent(const std::string&) {
  Say("VideoAds OnRewardedAdDismissedEvent");
  Say("VideoAds リワードビューが閉じた");
  PostToMain([](VideoAds& v) {
    v.Service().LoadRewardedAd(v.adUnitId);
    v.isRewardStat = REWARD_PLAY_STAT::STOP;
  });
  // fetch_or returns the bits from before this close. If the reward came first, before is 1 and
  // the show succeeds here; if the close comes first, before is 0 and the reward callback finishes
  // the job.
  unsigned before = rewardBits_.fetch_or(kClose);
  if (!(before & kFailed) && (before & kReward)) RewardSucceeded();
}

void VideoAds::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int) {
  Say("VideoAds OnRewardedAdReceivedRewardEvent");
  Say("VideoAds 広告視聴完了しました。");
  // Mirror of the close callback: before is 2 when the close is already in. With kFailed set,
  // neither callback reports success.
  unsigned before = rewardBits_.fetch_or(kReward);
  if (!(before & kFailed) && (before & kClose)) RewardSucceeded();
}

void VideoAds::RewardSucceeded() {
  isRewardComplete = REWARD_RESULT::SUCESS;
  PostToMain([](VideoAds& v) { v.dispatchRewardEvent(REWARD_RESULT::SUCESS); });
  // Clears 1 and 2 but keeps kFailed, so a repeated close or reward finds its partner missing and
  // does not deliver SUCESS again.
  rewardBits_.fetch_and(~(kReward | kClose));
}

void VideoAds::dispatchRewardEvent(REWARD_RESULT result) {
  Say("dispatchRewardEvent 呼ばれた");
  // With no listener the trace is skipped as well; the result stays readable in isRewardComplete.
  if (onRewardHandler.empty()) return;
  mw::Trace::Emit(std::string("ad reward ") + NameOf(result));
  onRewardHandler.Invoke(this, result);
}

void VideoAds::RewardRetry() {
  Say("リワード広告の読み込みに失敗しているのでリトライ === 回数" + std::to_string(retrycnt.load()) + "回目");
  // Failures one to five see counts 0 to 4 and request again; the sixth sees 5 and starts the
  // pause instead.
  if (retrycnt > kQuickRetries) {
    Say("リワード広告の読み込み\u3000リトライが5回を超えたので読み込み停止します。");
    StartRoutine("RewardRetry10", RewardRetry10());
    return;
  }
  // Posted to a later frame, so the increment below runs first and cannot follow the reset made by
  // a quick success.
  PostToMain([](VideoAds& v) { v.Service().LoadRewardedAd(v.adUnitId); });
  ++retrycnt;
}

mw::Routine VideoAds::RewardRetry10() {
  co_await mw::WaitSeconds{kRetryPauseSeconds};
  Say("リワード 読み込み停止から10秒経過したので再度リクエストします。");
  // Reset before the call, otherwise RewardRetry would see 5 again and go straight into another
  // pause. The request it makes is the first of the new five.
  retrycnt = 0;
  RewardRetry();
}

// ---- interstitial callbacks ----

void VideoAds::OnInterstitialLoadedEvent(const std::string&) {
  Say("VideoAds OnInterstitialLoadedEvent");
}

void VideoAds::OnInterstitialFailedEvent(const std::string&, int) {
  Say("VideoAds OnInterstitialFailedEvent");
  Say("広告の読み込みに失敗すると呼び出されます");
  isInterstitialComplete = INTERSTITIAL_RESULT::FAILED;
  // A failed load both retries and tells interstitial listeners FAILED, unlike the rewarded
  // format, where it only retries.
  PostToMain([](VideoAds& v) { v.InterRetry(); });
  PostToMain([](VideoAds& v) { v.dispatchInterstitialEvent(INTERSTITIAL_RESULT::FAILED); });
}

void VideoAds::OnInterstitialDisplayFailedEvent(const std::string&, int error_code) {
  // Requests the replacement ad straight from the callback, without waiting for the main thread.
  Service().LoadInterstitial(Inter_adUnitId);
  Say("VideoAds インタースティシャル広告表示失敗");
  Say(std::to_string(error_code));
  isInterstitialComplete = INTERSTITIAL_RESULT::FAILED;
  // Finding (or making) the sound manager walks the scenes, which only the main thread may do.
  PostToMain([](VideoAds&) { SoundManager::Instance()->MuteOff(); });
  PostToMain([](VideoAds& v) { v.dispatchInterstitialEvent(INTERSTITIAL_RESULT::FAILED); });
}

void VideoAds::OnInterstitialDismissedEvent(const std::string&) {
  Say("VideoAds OnInterstitialDismissedEvent");
  Say("VideoAds インタースティシャル広告閉じる");
  isInterstitialComplete = INTERSTITIAL_RESULT::CLOSE;
  PostToMain([](VideoAds& v) { v.Service().LoadInterstitial(v.Inter_adUnitId); });
  // The result travels inside the posted work rather than being read from isInterstitialComplete,
  // so a later callback that changes the field cannot alter what listeners are told.
  PostToMain([](VideoAds& v) { v.dispatchInterstitialEvent(INTERSTITIAL_RESULT::CLOSE); });
}

void VideoAds::dispatchInterstitialEvent(INTERSTITIAL_RESULT result) {
  // Returns before the trace, so an interstitial result is traced only when somebody is listening.
  if (onInterstitialHandler.empty()) return;
  mw::Trace::Emit(std::string("ad interstitial ") + NameOf(result));
  onInterstitialHandler.Invoke(this, result);
}

void VideoAds::InterRetry() {
  Say("インタースティシャル広告の読み込みに失敗しているのでリトライ === 回数" +
      std::to_string(interretrycnt) + "回目");
  // Same limit as the rewarded chain: counts 0 to 4 request again, 5 pauses. The count is a plain
  // int because only these main-thread steps touch it.
  if (interretrycnt > kQuickRetries) {
    Say("インタースティシャル広告の読み込み\u3000リトライが5回を超えたので読み込み停止します。");
    StartRoutine("InterRetry10", InterRetry10());
    return;
  }
  PostToMain([](VideoAds& v) { v.Service().LoadInterstitial(v.Inter_adUnitId); });
  ++interretrycnt;
}

mw::Routine VideoAds::InterRetry10() {
  co_await mw::WaitSeconds{kRetryPauseSeconds};
  Say("インタースティシャル読み込み停止から10秒経過したので再度リクエストします。");
  // Starts a new burst; without the reset the next InterRetry would pause again without requesting
  // anything.
  interretrycnt = 0;
  InterRetry();
}

void VideoAds::Register() {
  // No scene fields: both ad unit ids come from AdConfig when the holder is created.
  mw::TypeRegistry::Register<VideoAds>("VideoAds");
}
