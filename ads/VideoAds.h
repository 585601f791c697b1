#pragma once
// The two full-screen formats of the ad-mediation service for the rest of the game: the rewarded video
// (hints and answers; reports back once whether the reward was earned) and the interstitial (between
// stages, after scene loads). Keeps one ad of each format loaded: loads at creation, reloads after every
// close or display failure, retries a failed load at once up to five times, then pauses 10 seconds
// before the next burst.
//
// Threads. The service's callbacks may arrive on its own thread. They only log, update the atomic state
// below, ask the service for a reload and post the rest to the main thread (MainThreadDispatcher): the
// retry steps, the listener notifications and the sound manager's return. The one exception is a
// rewarded display failure, whose FAILED reaches the reward listeners straight from the callback, so a
// reward listener must itself post whatever touches the engine. Interstitial listeners always run on the
// main thread.
//
// How a caller uses it:
//   rewarded:     if (v->isAvailable_Reward()) { VideoAds::RewardShow(); v->onRewardHandler.Remove(this);
//                 v->onRewardHandler.Add(this, handler); }  // the handler removes itself when called
//   interstitial: if (v->isAvailable_Interstitial()) { VideoAds::InterstitialShow();
//                 v->onInterstitialHandler.Add(this, handler); }
#include <atomic>
#include <memory>
#include <string>

#include "ads/AdResultEvent.h"
#include "platform/core/Singleton.h"
#include "platform/core/Routine.h"
#include "platform/providers/AdMediation.h"

class VideoAds : public Singleton<VideoAds> {
 public:
  static constexpr const char* kTypeName = "VideoAds";

  enum class REWARD_RESULT { SUCESS = 0, STOP = 1, FAILED = 2 };
  enum class REWARD_PLAY_STAT { PLAYING = 0, STOP = 1 };
  enum class INTERSTITIAL_RESULT { CLOSE = 0, FAILED = 1 };

  // Progress of the current rewarded show.
  struct RewardState {
    bool reward = false;  // the service reported the reward earned
    bool close = false;   // the video was closed
    bool failed = false;  // the video failed to display
  };

  std::string adUnitId;        // rewarded unit, taken from AdConfig at creation
  std::string Inter_adUnitId;  // interstitial unit, taken from AdConfig at creation
  std::atomic<REWARD_RESULT> isRewardComplete{REWARD_RESULT::FAILED};  // last result handed to listeners
  AdResultEvent<VideoAds, REWARD_RESULT> onRewardHandler;
  REWARD_PLAY_STAT isRewardStat =
      REWARD_PLAY_STAT::STOP;  // PLAYING from the show until the close (main thread)
  std::atomic<INTERSTITIAL_RESULT> isInterstitialComplete{INTERSTITIAL_RESULT::CLOSE};
  AdResultEvent<VideoAds, INTERSTITIAL_RESULT> onInterstitialHandler;
  std::atomic<int> retrycnt{0};  // rewarded load retries since the last success or pause
  int interretrycnt = 0;         // interstitial load retries since the last pause (main thread)

  // The progress of the current rewarded show, read at this moment.
  RewardState rewardState() const;

  // True while the service has a rewarded ad loaded for adUnitId.
  bool isAvailable_Reward();
  // Shows the rewarded ad on the instance: clears the show's progress, asks the service, marks PLAYING.
  static void RewardShow();
  // True while the service has an interstitial loaded for Inter_adUnitId.
  bool isAvailable_Interstitial();
  // Shows the interstitial of the instance.
  static void InterstitialShow();

  // "SUCESS", "STOP", "FAILED" / "CLOSE", "FAILED": the names the logs and traces use.
  static const char* NameOf(REWARD_RESULT result);
  static const char* NameOf(INTERSTITIAL_RESULT result);

  // Creation: registers the service callbacks of both formats and requests the first loads.
  void Awake() override;
  // Makes sure the main-thread dispatcher exists before the first callback posts to it.
  void Start() override;
  // Unhooks from the service, so no callback reaches a holder that is gone.
  void OnDestroy() override;

  static void Register();

 private:
  // Rewarded callbacks (any thread).
  void OnRewardedAdLoadedEvent(const std::string& ad_unit);
  void OnRewardedAdFailedEvent(const std::string& ad_unit, int error_code);
  void OnRewardedAdFailedToDisplayEvent(const std::string& ad_unit, int error_code);
  void OnRewardedAdDisplayedEvent(const std::string& ad_unit);
  void OnRewardedAdClickedEvent(const std::string& ad_unit);
  void OnRewardedAdDismissedEvent(const std::string& ad_unit);
  void OnRewardedAdReceivedRewardEvent(const std::string& ad_unit, const std::string& label, int amount);
  // Interstitial callbacks (any thread).
  void OnInterstitialLoadedEvent(const std::string& ad_unit);
  void OnInterstitialFailedEvent(const std::string& ad_unit, int error_code);
  void OnInterstitialDisplayFailedEvent(const std::string& ad_unit, int error_code);
  void OnInterstitialDismissedEvent(const std::string& ad_unit);

  void InitializeRewardedAds();
  void InitializeInterstitialAds();
  // The retry steps and their pauses (main thread).
  void RewardRetry();
  mw::Routine RewardRetry10();
  void InterRetry();
  mw::Routine InterRetry10();
  // Both flags of a finished show (reward and close) are in: SUCESS, once.
  void RewardSucceeded();
  void dispatchRewardEvent(REWARD_RESULT result);
  void dispatchInterstitialEvent(INTERSTITIAL_RESULT result);
  // Runs `work` on the main thread on a later frame, unless this holder is gone by then.
  void PostToMain(std::function<void(VideoAds&)> work);
  mw::AdMediation& Service();

  std::shared_ptr<mw::AdMediation> service_;  // the service the callbacks were registered with
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  // RewardState as bits, so "set mine, look at the other" is one atomic step: SUCESS cannot be delivered
  // twice when the reward and the close arrive on different threads at once.
  std::atomic<unsigned> rewardBits_{0};
};
