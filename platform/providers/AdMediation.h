#pragma once
// What the ad-mediation service offers the game: initialisation with the SDK key, a bottom banner and a
// rectangle banner (MREC) by ad unit id, and the interstitial and rewarded full-screen formats with their
// callbacks. Like the mobile SDKs, the service answers on a thread of its own: load, display, hide and
// reward callbacks never run inline in the call that caused them and may arrive outside the frame loop,
// so a receiver posts whatever touches the engine to the main thread (MainThreadDispatcher). Only the
// initialised notification is delivered on the main thread.
//
// Threads: operations marked "any thread" may be called from inside a callback; every other operation
// belongs to the main thread and must not be called from a callback.
#include <functional>
#include <memory>
#include <string>

namespace mw {

// Where a banner view sits on the screen.
enum class AdViewPosition { TopCenter, BottomCenter };

// Callbacks of the interstitial format; an empty function is simply not called.
struct InterstitialAdCallbacks {
  std::function<void(const std::string& ad_unit)> loaded;
  std::function<void(const std::string& ad_unit, int error_code)> load_failed;
  std::function<void(const std::string& ad_unit, int error_code)> display_failed;
  std::function<void(const std::string& ad_unit)> displayed;
  std::function<void(const std::string& ad_unit)> clicked;
  std::function<void(const std::string& ad_unit)> hidden;
};

// Callbacks of the rewarded format: an interstitial's, and the reward.
struct RewardedAdCallbacks : InterstitialAdCallbacks {
  std::function<void(const std::string& ad_unit, const std::string& label, int amount)> reward_received;
};

class AdMediation {
 public:
  // Error codes the service reports.
  static constexpr int kErrorNoFill = 204;           // no network had an ad for the unit
  static constexpr int kErrorInvalidAdUnit = -5603;  // empty or unknown ad unit id
  static constexpr int kErrorNotReady = -24;         // show asked for an ad that is not loaded
  static constexpr int kErrorAlreadyShowing = -23;   // another full-screen ad is on screen
  static constexpr int kErrorDisplayFailed = -4205;  // the ad was loaded but could not be shown

  AdMediation() = default;
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;
  virtual ~AdMediation() = default;

  // The service the game talks to; the simulated one is made on first use. Never null.
  static std::shared_ptr<AdMediation> Current();
  // Replaces the service (tests, another provider); null goes back to a fresh simulated one on next use.
  // Holders that registered callbacks keep the service they registered with.
  static void SetCurrent(std::shared_ptr<AdMediation> service);

  // Sets the key the service identifies the application with; kept private to the service, never logged.
  virtual void SetSdkKey(const std::string& key) = 0;
  // Starts initialisation; `on_initialized` runs once on the main thread when it is done.
  virtual void Initialize(std::function<void()> on_initialized) = 0;
  // True once initialisation has finished (any thread).
  virtual bool IsInitialized() const = 0;

  // Creates the banner view of an ad unit at `position`, hidden; a second create moves it.
  virtual void CreateBanner(const std::string& ad_unit, AdViewPosition position) = 0;
  // Sets an extra parameter of a created banner ("adaptive_banner" = "true": full screen width).
  virtual void SetBannerExtraParameter(const std::string& ad_unit, const std::string& name,
                                       const std::string& value) = 0;
  // Shows / hides a created banner; a banner never created is ignored.
  virtual void ShowBanner(const std::string& ad_unit) = 0;
  virtual void HideBanner(const std::string& ad_unit) = 0;
  // Removes the banner view; show and hide then ignore it until it is created again.
  virtual void DestroyBanner(const std::string& ad_unit) = 0;
  // The same four for the rectangle banner (MREC).
  virtual void CreateMRec(const std::string& ad_unit, AdViewPosition position) = 0;
  virtual void ShowMRec(const std::string& ad_unit) = 0;
  virtual void HideMRec(const std::string& ad_unit) = 0;
  virtual void DestroyMRec(const std::string& ad_unit) = 0;

  // Replaces the rewarded callbacks; once it returns, no earlier callback is still running, so a holder
  // clears its callbacks (empty set) before it goes away.
  virtual void SetRewardedCallbacks(RewardedAdCallbacks callbacks) = 0;
  // Asks for a rewarded ad of the unit; answered later by loaded or load_failed (any thread).
  virtual void LoadRewardedAd(const std::string& ad_unit) = 0;
  // True while a rewarded ad of the unit is loaded and not yet shown (any thread).
  virtual bool IsRewardedAdReady(const std::string& ad_unit) const = 0;
  // Shows the loaded rewarded ad full screen: displayed, then reward_received and hidden in the order the
  // network reports them; display_failed instead when it cannot be shown (not ready included).
  virtual void ShowRewardedAd(const std::string& ad_unit, const std::string& placement = "",
                              const std::string& custom_data = "") = 0;

  // The interstitial counterparts (set callbacks: main thread; load and ready: any thread).
  virtual void SetInterstitialCallbacks(InterstitialAdCallbacks callbacks) = 0;
  virtual void LoadInterstitial(const std::string& ad_unit) = 0;
  virtual bool IsInterstitialReady(const std::string& ad_unit) const = 0;
  virtual void ShowInterstitial(const std::string& ad_unit, const std::string& placement = "") = 0;
};

}  // namespace mw
