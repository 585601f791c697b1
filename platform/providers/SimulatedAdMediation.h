#pragma once
// The default ad-mediation service: no network, ads "filled" on game time. Banners are drawn as a strip at
// the bottom and a rectangle at the top; full-screen videos as an overlay with a countdown and a close
// button, all as UI objects under one persistent object ("__AdMediation") that the renderer draws and the
// hit test sees like any other. Whether loads fill, how long they take, whether shows fail and whether the
// viewer closes a video early are options (the play script's `ads` command switches between them).
//
// Threads. The service's frame step runs on the main thread from a component on its persistent object;
// it answers loads, runs the video clock and then hands the callbacks it produced to its own service
// thread, waiting until they have been delivered. Callbacks therefore really run on another thread (a
// receiver that touches the engine from one is wrong here as on a phone), yet always at the same point of
// a frame, so headless runs stay repeatable. The overlay is only created and changed on the main thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/providers/AdMediation.h"

namespace mw {

class GameObject;
class Label;
class Sprite;

class SimulatedAdMediation : public AdMediation {
 public:
  struct Options {
    bool fill = true;                 // loads succeed; off: they fail with kErrorNoFill
    bool fail_show = false;           // shows fail with kErrorDisplayFailed (the ad is used up)
    bool close_early = false;         // the viewer closes each video close_early_after seconds in
    double load_delay = 0.5;          // game seconds from a load request to its answer
    double video_seconds = 3;         // length of a full-screen video (the countdown)
    double close_early_after = 1;     // when an early close happens
    double auto_close_after = 0.5;    // after the end the viewer closes the video; negative: never
    bool reward_after_close = false;  // rewarded: report the reward after hidden instead of at the end
  };

  // Names of the overlay objects (play scripts tap and expect them).
  static constexpr const char* kRootName = "__AdMediation";
  static constexpr const char* kBannerName = "AdBannerView";
  static constexpr const char* kMRecName = "AdMRecView";
  static constexpr const char* kVideoName = "AdVideo";
  static constexpr const char* kCountdownName = "AdVideoCountdown";
  static constexpr const char* kProgressName = "AdVideoProgress";
  static constexpr const char* kCloseButtonName = "AdVideoClose";
  // Drawing depths: banners above the game's panels, videos above everything.
  static constexpr int kBannerDepth = 9000;
  static constexpr int kVideoDepth = 20000;

  // Where a shown view lies on the design screen (top-left origin, y down): the banner, adaptive (the
  // full width) or fixed, and the rectangle banner, at their position. Layouts keep their buttons and
  // titles out of these.
  static Rect BannerScreenRect(AdViewPosition position, bool adaptive);
  static Rect MRecScreenRect(AdViewPosition position);

  SimulatedAdMediation();
  explicit SimulatedAdMediation(Options options);
  // Stops the service thread and hides the overlay (its object goes with the persistent scene).
  ~SimulatedAdMediation() override;

  // The options in force (any thread).
  Options options() const;
  // Replaces the options; loads and shows asked for from now on follow them (a video on screen keeps
  // the early close it started with).
  void SetOptions(const Options& options);
  // The play script's steering: "fill" (normal service), "nofill" (loaded ads are withdrawn, reported as
  // failed loads, and loads fail), "failshow" (shows fail), "closeearly" (videos are closed before their
  // end). Each mode replaces the one before. nullopt when applied, else why not.
  std::optional<std::string> ApplyMode(const std::string& mode);

  void SetSdkKey(const std::string& key) override;
  void Initialize(std::function<void()> on_initialized) override;
  bool IsInitialized() const override;

  void CreateBanner(const std::string& ad_unit, AdViewPosition position) override;
  void SetBannerExtraParameter(const std::string& ad_unit, const std::string& name,
                               const std::string& value) override;
  void ShowBanner(const std::string& ad_unit) override;
  void HideBanner(const std::string& ad_unit) override;
  void DestroyBanner(const std::string& ad_unit) override;
  void CreateMRec(const std::string& ad_unit, AdViewPosition position) override;
  void ShowMRec(const std::string& ad_unit) override;
  void HideMRec(const std::string& ad_unit) override;
  void DestroyMRec(const std::string& ad_unit) override;

  void SetRewardedCallbacks(RewardedAdCallbacks callbacks) override;
  void LoadRewardedAd(const std::string& ad_unit) override;
  bool IsRewardedAdReady(const std::string& ad_unit) const override;
  void ShowRewardedAd(const std::string& ad_unit, const std::string& placement = "",
                      const std::string& custom_data = "") override;

  void SetInterstitialCallbacks(InterstitialAdCallbacks callbacks) override;
  void LoadInterstitial(const std::string& ad_unit) override;
  bool IsInterstitialReady(const std::string& ad_unit) const override;
  void ShowInterstitial(const std::string& ad_unit, const std::string& placement = "") override;

  // One frame of the service (main thread; the overlay's component calls it every frame): finishes a
  // pending initialisation, answers loads that are due, runs the video clock, updates the overlay and
  // delivers the callbacks produced since the last step on the service thread before it returns.
  void Step(float dt);
  // Closes the full-screen ad on screen, as its close button does (before the end: no reward).
  void CloseVideo();

  // What is on screen (main thread).
  bool IsVideoShowing() const;
  bool IsBannerVisible(const std::string& ad_unit) const;
  bool IsMRecVisible(const std::string& ad_unit) const;
  // The persistent object holding the overlay; null until a main-thread operation made it, and again
  // after the engine was shut down.
  GameObject* OverlayRoot() const;
  // Thread the callbacks run on (default id until the first delivery).
  std::thread::id ServiceThreadId() const;

  class Driver;  // the component that steps the service every frame

 private:
  enum class Format { Rewarded, Interstitial };
  enum class EventKind { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, Reward };
  struct Event {
    Format format;
    EventKind kind;
    std::string ad_unit;
    int code = 0;
  };
  struct PendingLoad {
    Format format;
    std::string ad_unit;
    double remaining;
  };
  struct View {
    AdViewPosition position = AdViewPosition::BottomCenter;
    bool visible = false;
    bool adaptive = false;
    GameObject* object = nullptr;  // overlay, main thread
  };
  struct Video {
    bool active = false;
    Format format = Format::Rewarded;
    std::string ad_unit;
    double elapsed = 0;
    double since_end = 0;
    bool ended = false;
    bool close_early = false;
  };

  friend class Driver;
  void DriverGone();
  void EnsureDriver();
  void Load(Format format, const std::string& ad_unit);
  void Show(Format format, const std::string& ad_unit);
  void SetView(std::map<std::string, View>& views, const std::string& ad_unit, bool visible,
               const char* what);
  void CloseVideoLocked();
  void SyncOverlayLocked();
  void SyncView(View& view, const char* name, const char* sprite, float width, float height);
  void BuildVideoOverlay();
  void Deliver(const Event& e);
  // Runs the events on the service thread and waits for them.
  void RunOnServiceThread(std::vector<Event> events);
  void ServiceLoop();
  // Delivers the events of one batch in order; a callback that throws is logged and the rest go on.
  void DeliverBatch(const std::vector<Event>& batch);

  mutable std::mutex mutex_;  // everything below up to the overlay
  Options options_;
  std::string sdk_key_;
  std::atomic<bool> initialized_{false};
  bool init_requested_ = false;
  std::vector<std::function<void()>> init_listeners_;
  std::vector<PendingLoad> loads_;
  std::set<std::pair<Format, std::string>> ready_;
  std::map<std::string, View> banners_, mrecs_;
  Video video_;
  RewardedAdCallbacks rewarded_;
  InterstitialAdCallbacks interstitial_;
  std::vector<Event> outbox_;

  // Overlay, main thread only.
  Driver* driver_ = nullptr;
  GameObject* video_object_ = nullptr;
  Label* video_title_ = nullptr;
  Label* countdown_ = nullptr;
  Sprite* progress_ = nullptr;  // the bar under the picture: the share of the video played

  // Service thread.
  std::thread thread_;
  std::atomic<std::thread::id> thread_id_{};
  std::mutex thread_mutex_;
  std::condition_variable thread_cv_;
  std::deque<std::vector<Event>> batches_;
  uint64_t submitted_ = 0, finished_ = 0;
  bool stopping_ = false;
};

}  // namespace mw
