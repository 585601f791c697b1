/*
 * Plays an ad network on game time. Requests record banners, loads and at most one full-screen
 * video under mutex_, and their answers queue in outbox_ as events. The driver component calls
 * Step each frame; Step advances loads and video, updates the overlay from that state, then swaps
 * the outbox out and has the callbacks run on the service thread while the main thread waits.
 * mutex_ is released before a game callback runs, so a callback may ask for the next load; events
 * it causes go out with the next Step. The frame loop reaches Step only through the driver, so
 * EnsureDriver has to come first.
 */
#include "platform/providers/SimulatedAdMediation.h"

#include <cmath>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace mw {

namespace {
// Twenty-five steps of 0.02f add up to about 0.49999999, just short of a 0.5 s delay; the
// tolerance lets the load fall due on that step instead of one frame later.
constexpr double kEpsilon = 1e-7;                     // game time is summed from float steps
constexpr float kHalfWidth = 640, kHalfHeight = 960;  // of the design band the video picture fills

// Half the design screen's height: banners sit at its real top and bottom edges, taller than the band
// on a tall screen.
float HalfScreenHeight() {
  return Screen::DesignHeight() / 2.0f;
}
constexpr float kBannerHeight = 140, kAdaptiveBannerWidth = 1280, kFixedBannerWidth = 960;
constexpr float kMRecWidth = 768, kMRecHeight = 640;
constexpr float kCloseSize = 140;
// The progress track of the video picture (ad_video): 1000 x 16 pixels, its left end 140 pixels in and
// its centre 1508 pixels down.
constexpr float kProgressWidth = 1000, kProgressHeight = 16, kProgressLeft = 140 - kHalfWidth,
                kProgressY = kHalfHeight - 1508;

// Centre of a view in overlay coordinates, origin mid-screen and y up. With a design height of
// 1920 and a 140 high banner, the top gives 960 - 70 = 890 and the bottom -890.
float CentreY(AdViewPosition position, float height) {
  return position == AdViewPosition::TopCenter ? HalfScreenHeight() - height / 2
                                               : -HalfScreenHeight() + height / 2;
}

// The text is left for the caller to set. The box is one and a half font sizes high, so size 64
// gives 96.
Label* AddLabel(GameObject* parent, const std::string& name, float y, int font_size, int depth) {
  GameObject* o = parent->AddChild(name);
  o->localPosition = {0, y, 0};
  Label* label = o->AddComponent<Label>();
  label->width = 1100;
  label->height = font_size * 1.5f;
  label->font_size = font_size;
  label->depth = depth;
  return label;
}
}  // namespace

// Lives on the overlay's persistent object: steps the service every frame, and tells it when the engine
// tears the object down so the overlay is rebuilt on the next use.
class SimulatedAdMediation::Driver : public Component {
 public:
  explicit Driver(SimulatedAdMediation* owner) : owner_(owner) {}
  ~Driver() override {
    // owner_ is null when the service was destroyed first; otherwise the service must drop its
    // pointers into the overlay now.
    if (owner_) owner_->DriverGone();
  }
  void Update() override {
    if (owner_) owner_->Step(Time::deltaTime());
  }
  // Cleared by the service's destructor. The overlay's click handlers test it too, because the
  // objects can outlive the service.
  SimulatedAdMediation* owner_;
};

SimulatedAdMediation::SimulatedAdMediation() : SimulatedAdMediation(Options{}) {}

// Makes neither engine objects nor a thread: EnsureDriver builds the overlay root on first need,
// and the first batch of events starts the thread.
SimulatedAdMediation::SimulatedAdMediation(Options options) : options_(options) {}

SimulatedAdMediation::~SimulatedAdMediation() {
  {
    std::lock_guard<std::mutex> lock(thread_mutex_);
    // Set under thread_mutex_, so the service loop cannot test the flag, miss the notification and
    // then sleep for good.
    stopping_ = true;
  }
  thread_cv_.notify_all();
  // The thread exists only if an event was ever delivered. Batches still queued are delivered
  // before the loop returns.
  if (thread_.joinable()) thread_.join();
  // Detach from the overlay and hide it; the engine removes the object with its scene. (No Destroy here:
  // this may run during static destruction, after the engine's own lists are gone.)
  if (driver_) {
    // From here the driver's Update and both click handlers do nothing, so none of them reaches
    // the dead service.
    driver_->owner_ = nullptr;
    driver_->gameObject()->SetActive(false);
  }
}

SimulatedAdMediation::Options SimulatedAdMediation::options() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return options_;
}

void SimulatedAdMediation::SetOptions(const Options& options) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A waiting load keeps the delay it was given but reads fill when it falls due. A running video
  // reads its length, close times and reward order from here on each step; only close_early was
  // copied when it was shown.
  options_ = options;
}

std::optional<std::string> SimulatedAdMediation::ApplyMode(const std::string& mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (mode == "fill") {
    // Each mode writes all three switches, so nothing of the previous mode remains; the timings
    // and the reward order are left alone.
    options_.fill = true, options_.fail_show = false, options_.close_early = false;
  } else if (mode == "nofill") {
    options_.fill = false, options_.fail_show = false, options_.close_early = false;
    // Loaded ads expire: the holders hear a failed load and go into their retry schedule, which a later
    // "fill" then satisfies.
    for (auto& [format, unit] : ready_)
      outbox_.push_back({format, EventKind::LoadFailed, unit, kErrorNoFill});
    // Readiness turns false at once, while the failed-load callbacks wait for the next Step. Loads
    // still in loads_ stay there and get their answer when due.
    ready_.clear();
  } else if (mode == "failshow") {
    options_.fill = true, options_.fail_show = true, options_.close_early = false;
  } else if (mode == "closeearly") {
    options_.fill = true, options_.fail_show = false, options_.close_early = true;
  } else {
    // Nothing has been changed at this point, so the previous mode stays in force.
    return "unknown mode \"" + mode + "\" (expected fill, nofill, failshow or closeearly)";
  }
  Log::Info("simulated ads: " + mode);
  return std::nullopt;
}

void SimulatedAdMediation::SetSdkKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  sdk_key_ = key;
}

void SimulatedAdMediation::Initialize(std::function<void()> on_initialized) {
  // Without a driver no frame would call Step, and the request would never finish.
  EnsureDriver();
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty key only warns; initialisation still succeeds.
  if (sdk_key_.empty()) Log::Warning("simulated ads: initialising without an SDK key");
  // Listeners collect until the next Step, which runs them all once. A call made after
  // initialisation is answered the same way, one Step later.
  if (on_initialized) init_listeners_.push_back(std::move(on_initialized));
  init_requested_ = true;
}

bool SimulatedAdMediation::IsInitialized() const {
  return initialized_.load();
}

void SimulatedAdMediation::CreateBanner(const std::string& ad_unit, AdViewPosition position) {
  if (ad_unit.empty()) {
    Log::Warning("simulated ads: banner without an ad unit id");
    return;
  }
  EnsureDriver();
  std::lock_guard<std::mutex> lock(mutex_);
  // A new unit starts hidden and at fixed width. For a known one only the position changes;
  // visibility and the adaptive setting stay.
  banners_[ad_unit].position = position;
  SyncOverlayLocked();
}

void SimulatedAdMediation::SetBannerExtraParameter(const std::string& ad_unit, const std::string& name,
                                                   const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = banners_.find(ad_unit);
  // The banner has to be created first, or the parameter is dropped.
  if (it == banners_.end()) return;
  // Any value other than "true" turns the adaptive width off; other parameter names have no
  // effect.
  if (name == "adaptive_banner") it->second.adaptive = (value == "true");
  SyncOverlayLocked();
}

void SimulatedAdMediation::ShowBanner(const std::string& ad_unit) {
  // Also brings the overlay back after the engine tore it down: the banner records survive that,
  // and the sync below draws them again.
  EnsureDriver();
  std::lock_guard<std::mutex> lock(mutex_);
  SetView(banners_, ad_unit, true, "banner");
}

void SimulatedAdMediation::HideBanner(const std::string& ad_unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  SetView(banners_, ad_unit, false, "banner");
}

void SimulatedAdMediation::DestroyBanner(const std::string& ad_unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = banners_.find(ad_unit);
  if (it == banners_.end()) return;
  // The object is null after a teardown, while the record still has to go.
  if (it->second.object) GameObject::Destroy(it->second.object);
  banners_.erase(it);
}

void SimulatedAdMediation::CreateMRec(const std::string& ad_unit, AdViewPosition position) {
  if (ad_unit.empty()) {
    Log::Warning("simulated ads: rectangle banner without an ad unit id");
    return;
  }
  EnsureDriver();
  std::lock_guard<std::mutex> lock(mutex_);
  // Rectangle views have a map of their own, so one ad unit id can name both a banner and a
  // rectangle.
  mrecs_[ad_unit].position = position;
  SyncOverlayLocked();
}

void SimulatedAdMediation::ShowMRec(const std::string& ad_unit) {
  EnsureDriver();
  std::lock_guard<std::mutex> lock(mutex_);
  SetView(mrecs_, ad_unit, true, "rectangle banner");
}

void SimulatedAdMediation::HideMRec(const std::string& ad_unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  SetView(mrecs_, ad_unit, false, "rectangle banner");
}

void SimulatedAdMediation::DestroyMRec(const std::string& ad_unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = mrecs_.find(ad_unit);
  if (it == mrecs_.end()) return;
  if (it->second.object) GameObject::Destroy(it->second.object);
  mrecs_.erase(it);
}

void SimulatedAdMediation::SetView(std::map<std::string, View>& views, const std::string& ad_unit,
                                   bool visible, const char* what) {
  // The caller holds mutex_. A unit that was never created is logged and gets no record, so
  // showing it does not create it.
  auto it = views.find(ad_unit);
  if (it == views.end()) {
    Log::Info(std::string("simulated ads: no ") + what + " created for ad unit \"" + ad_unit + "\"");
    return;
  }
  it->second.visible = visible;
  SyncOverlayLocked();
}

void SimulatedAdMediation::SetRewardedCallbacks(RewardedAdCallbacks callbacks) {
  // A holder registering is about to load: make sure something steps the service even before anyone
  // initialises it. (Clearing happens during teardown, where no object may be made.)
  if (callbacks.loaded || callbacks.load_failed) EnsureDriver();
  // Deliveries only run while the main thread waits in Step, so none is in flight here.
  std::lock_guard<std::mutex> lock(mutex_);
  // Deliver copies the set under the same lock, so it sees either the old callbacks or the new
  // ones, never a mix.
  rewarded_ = std::move(callbacks);
}

void SimulatedAdMediation::SetInterstitialCallbacks(InterstitialAdCallbacks callbacks) {
  if (callbacks.loaded || callbacks.load_failed) EnsureDriver();
  std::lock_guard<std::mutex> lock(mutex_);
  interstitial_ = std::move(callbacks);
}

void SimulatedAdMediation::LoadRewardedAd(const std::string& ad_unit) {
  Load(Format::Rewarded, ad_unit);
}

void SimulatedAdMediation::LoadInterstitial(const std::string& ad_unit) {
  Load(Format::Interstitial, ad_unit);
}

bool SimulatedAdMediation::IsRewardedAdReady(const std::string& ad_unit) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The key pairs format and unit, so the same id can be ready in one format and not in the other.
  return ready_.count({Format::Rewarded, ad_unit}) > 0;
}

bool SimulatedAdMediation::IsInterstitialReady(const std::string& ad_unit) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_.count({Format::Interstitial, ad_unit}) > 0;
}

void SimulatedAdMediation::ShowRewardedAd(const std::string& ad_unit, const std::string&,
                                          const std::string&) {
  Show(Format::Rewarded, ad_unit);
}

void SimulatedAdMediation::ShowInterstitial(const std::string& ad_unit, const std::string&) {
  Show(Format::Interstitial, ad_unit);
}

// Does not call EnsureDriver, because a load may be asked for inside a callback on the service
// thread, where no engine object may be made. Registering callbacks or initialising has made the
// driver by then.
void SimulatedAdMediation::Load(Format format, const std::string& ad_unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ad_unit.empty()) {
    Log::Warning("simulated ads: load without an ad unit id");
    // Even this immediate failure goes through the outbox, so the caller never hears back inside
    // its own call.
    outbox_.push_back({format, EventKind::LoadFailed, ad_unit, kErrorInvalidAdUnit});
    return;
  }
  // A repeated request joins the waiting one, and the two get a single answer. A unit that is
  // already ready may be asked for again and reports loaded a second time.
  for (const PendingLoad& p : loads_)
    if (p.format == format && p.ad_unit == ad_unit) return;  // one request in flight per unit
  loads_.push_back({format, ad_unit, options_.load_delay});
}

void SimulatedAdMediation::Show(Format format, const std::string& ad_unit) {
  EnsureDriver();
  std::lock_guard<std::mutex> lock(mutex_);
  // Tested before the ready ad is taken, so a show refused because another video is running leaves
  // its ad loaded.
  if (video_.active) {
    outbox_.push_back({format, EventKind::DisplayFailed, ad_unit, kErrorAlreadyShowing});
    return;
  }
  // Taking the ad here, ahead of the fail_show test, means a failed display uses it up and the
  // holder must load again.
  if (!ready_.erase({format, ad_unit})) {
    outbox_.push_back({format, EventKind::DisplayFailed, ad_unit, kErrorNotReady});
    return;
  }
  if (options_.fail_show) {
    outbox_.push_back({format, EventKind::DisplayFailed, ad_unit, kErrorDisplayFailed});
    return;
  }
  // Starts from a fresh record so that no elapsed time or end flag of the previous video carries
  // over.
  video_ = Video{};
  video_.active = true;
  video_.format = format;
  video_.ad_unit = ad_unit;
  video_.close_early = options_.close_early;
  outbox_.push_back({format, EventKind::Displayed, ad_unit});
  // Puts the video on screen within this call; the displayed callback follows with the next Step.
  SyncOverlayLocked();
}

void SimulatedAdMediation::CloseVideo() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The body is split off because Step closes videos while already holding mutex_, which is not
  // recursive.
  CloseVideoLocked();
  SyncOverlayLocked();
}

void SimulatedAdMediation::CloseVideoLocked() {
  // Makes a second close harmless: pressing the button after an automatic close queues no second
  // hidden event.
  if (!video_.active) return;
  video_.active = false;
  outbox_.push_back({video_.format, EventKind::Hidden, video_.ad_unit});
  // The reward follows hidden only with this option; otherwise Step queued it at the end of the
  // video, so it is reported once either way. Closing a 3 s video after 2 s leaves ended false and
  // gives hidden alone.
  if (video_.format == Format::Rewarded && video_.ended && options_.reward_after_close)
    outbox_.push_back({video_.format, EventKind::Reward, video_.ad_unit});
}

// Main thread only, and mutex_ must not be held. A dt of zero moves no clock but still delivers
// what is queued.
void SimulatedAdMediation::Step(float dt) {
  std::vector<std::function<void()>> initialised;
  std::vector<Event> events;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (init_requested_) {
      init_requested_ = false;
      initialized_ = true;
      // Emptying the member by swap makes each listener run once, and lets it run after the lock
      // is released.
      initialised.swap(init_listeners_);
    }

    for (auto it = loads_.begin(); it != loads_.end();) {
      it->remaining -= dt;
      if (it->remaining > kEpsilon) {
        ++it;
        continue;
      }
      // fill is read now, not when the load was requested, so switching to "nofill" also fails
      // loads already waiting.
      if (options_.fill) {
        ready_.insert({it->format, it->ad_unit});
        outbox_.push_back({it->format, EventKind::Loaded, it->ad_unit});
      } else {
        outbox_.push_back({it->format, EventKind::LoadFailed, it->ad_unit, kErrorNoFill});
      }
      it = loads_.erase(it);
    }

    if (video_.active) {
      video_.elapsed += dt;
      if (!video_.ended) {
        // Tested before the normal end, so if both fall due in one step the early close wins. By
        // default it comes at 1 s of 3, with ended still false and hence no reward.
        if (video_.close_early && video_.elapsed + kEpsilon >= options_.close_early_after) {
          CloseVideoLocked();
        } else if (video_.elapsed + kEpsilon >= options_.video_seconds) {
          // The video stays on screen after its end; since_end starts counting with the next step.
          video_.ended = true;
          if (video_.format == Format::Rewarded && !options_.reward_after_close)
            outbox_.push_back({video_.format, EventKind::Reward, video_.ad_unit});
        }
      } else {
        video_.since_end += dt;
        // With the defaults a video ends at 3 s and closes at about 3.5 s. A negative value leaves
        // closing to the button.
        if (options_.auto_close_after >= 0 && video_.since_end + kEpsilon >= options_.auto_close_after)
          CloseVideoLocked();
      }
    }
    SyncOverlayLocked();
    // Callbacks that queue new events add them to the now empty outbox, so this batch cannot grow
    // while it is delivered.
    events.swap(outbox_);
  }
  // Runs on the main thread without mutex_, since a listener will typically call back into the
  // service, and ahead of this frame's ad callbacks.
  for (auto& done : initialised) done();
  RunOnServiceThread(std::move(events));
}

bool SimulatedAdMediation::IsVideoShowing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return video_.active;
}

bool SimulatedAdMediation::IsBannerVisible(const std::string& ad_unit) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = banners_.find(ad_unit);
  // Answers from the record, not the drawn object, so it holds even while the overlay is torn
  // down; false for a unit never created.
  return it != banners_.end() && it->second.visible;
}

bool SimulatedAdMediation::IsMRecVisible(const std::string& ad_unit) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = mrecs_.find(ad_unit);
  return it != mrecs_.end() && it->second.visible;
}

GameObject* SimulatedAdMediation::OverlayRoot() const {
  return driver_ ? driver_->gameObject() : nullptr;
}

std::thread::id SimulatedAdMediation::ServiceThreadId() const {
  return thread_id_.load();
}

// ---- overlay (main thread) ----

void SimulatedAdMediation::EnsureDriver() {
  if (driver_) return;
  GameObject* root = SceneManager::CreateObject(kRootName);
  // Keeps the root through scene changes, and with it the views and the frame step.
  GameObject::DontDestroyOnLoad(root);
  root->SetLayer(Layer::UI);
  driver_ = root->AddComponent<Driver>(this);
}

void SimulatedAdMediation::DriverGone() {
  // Runs inside the driver's destructor, so the driver must not be deleted by code that holds
  // mutex_.
  std::lock_guard<std::mutex> lock(mutex_);
  driver_ = nullptr;
  // Only the pointers are dropped. Positions, visibility and the running video remain, and the
  // next sync with a driver rebuilds the objects from them.
  for (auto& [unit, view] : banners_) view.object = nullptr;
  for (auto& [unit, view] : mrecs_) view.object = nullptr;
  video_object_ = nullptr;
  video_title_ = countdown_ = nullptr;
  progress_ = nullptr;
}

// Brings the objects in line with the records. The caller holds mutex_ and is on the main thread;
// repeating it without a change of state does no harm.
void SimulatedAdMediation::SyncOverlayLocked() {
  if (!driver_) return;
  for (auto& [unit, view] : banners_)
    SyncView(view, kBannerName, "ad_banner", view.adaptive ? kAdaptiveBannerWidth : kFixedBannerWidth,
             kBannerHeight);
  for (auto& [unit, view] : mrecs_) SyncView(view, kMRecName, "ad_mrec", kMRecWidth, kMRecHeight);

  // Built for the first video and then reused for both formats, shown and hidden as needed.
  if (video_.active && !video_object_) BuildVideoOverlay();
  if (!video_object_) return;
  if (video_object_->activeSelf() != video_.active) video_object_->SetActive(video_.active);
  if (!video_.active) return;
  bool rewarded = video_.format == Format::Rewarded;
  video_title_->text = rewarded ? "Rewarded video" : "Video ad";
  if (video_.ended) {
    countdown_->text = rewarded ? "Reward earned" : "Thanks for watching";
  } else {
    // Rounds up, so a 3 s video reads 3 until a full second has passed and 2 from then on. The
    // tolerance keeps a sum of 0.99999998 from showing 3 for one frame more.
    int left = static_cast<int>(std::ceil(options_.video_seconds - video_.elapsed - kEpsilon));
    countdown_->text = std::to_string(left < 0 ? 0 : left);
  }
  // An ended or zero-length video counts as fully played, which also avoids dividing by zero.
  // Halfway through, the share of 0.5 makes the bar 500 wide.
  const double played =
      video_.ended || options_.video_seconds <= 0 ? 1.0 : video_.elapsed / options_.video_seconds;
  progress_->width = kProgressWidth * static_cast<float>(std::clamp(played, 0.0, 1.0));
  progress_->SetEnabled(progress_->width > 0);
}

namespace {
// The same placement as CentreY, but from the top-left corner with y down. At a design height of
// 1920 the fixed bottom banner starts at x 640 - 480 = 160 and y 1920 - 140 = 1780.
Rect ViewScreenRect(AdViewPosition position, float width, float height) {
  const float top = position == AdViewPosition::TopCenter ? 0 : 2 * HalfScreenHeight() - height;
  return {kHalfWidth - width / 2, top, width, height};
}
}  // namespace

Rect SimulatedAdMediation::BannerScreenRect(AdViewPosition position, bool adaptive) {
  return ViewScreenRect(position, adaptive ? kAdaptiveBannerWidth : kFixedBannerWidth, kBannerHeight);
}

Rect SimulatedAdMediation::MRecScreenRect(AdViewPosition position) {
  return ViewScreenRect(position, kMRecWidth, kMRecHeight);
}

void SimulatedAdMediation::SyncView(View& view, const char* name, const char* sprite, float width,
                                    float height) {
  // Null on first use and after a teardown. Size and position are written on each sync, so a moved
  // or newly adaptive banner needs no rebuild.
  if (!view.object) {
    view.object = driver_->gameObject()->AddChild(name);
    Sprite* s = view.object->AddComponent<Sprite>();
    s->sprite_name = sprite;
    s->depth = kBannerDepth;
    Label* text = AddLabel(view.object, "Text", 0, 28, kBannerDepth + 1);
    text->text = "[6a6455]Advertisement[-]";
  }
  Sprite* s = view.object->GetComponent<Sprite>();
  s->width = width;
  s->height = height;
  // Height / 2 - 26 puts the tag 26 below the top edge: y 44 in a banner, 294 in a rectangle.
  view.object->Find("Text")->localPosition = {0, height / 2 - 26, 0};  // a tag along the top edge
  view.object->localPosition = {0, CentreY(view.position, height), 0};
  if (view.object->activeSelf() != view.visible) view.object->SetActive(view.visible);
}

void SimulatedAdMediation::BuildVideoOverlay() {
  // The click handlers capture the driver, which lives as long as these objects, and ask it
  // whether the service still exists.
  Driver* driver = driver_;
  video_object_ = driver->gameObject()->AddChild(kVideoName);
  Sprite* screen = video_object_->AddComponent<Sprite>();
  screen->sprite_name = "ad_video";
  screen->width = 2 * kHalfWidth;
  screen->height = 2 * kHalfHeight;
  screen->depth = kVideoDepth;
  video_object_->AddComponent<BoxCollider2D>();
  // behind the picture, black to every edge of a taller screen: nothing under a video is tappable
  GameObject* veil = video_object_->AddChild("AdVideoVeil");
  Sprite* black = veil->AddComponent<Sprite>();
  black->sprite_name = "ui_fade";
  black->color = {0, 0, 0, 1};
  black->depth = kVideoDepth - 1;
  veil->AddComponent<BoxCollider2D>();
  Anchor* fill = veil->AddComponent<Anchor>();
  fill->use_safe_area = false;
  fill->fill = true;
  fill->Apply();
  Button* click = video_object_->AddComponent<Button>();
  click->on_click.AddListener("simulated ad clicked", [this, driver] {
    if (!driver->owner_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // A tap is reported only while the video runs, and goes out with the next Step.
    if (video_.active) outbox_.push_back({video_.format, EventKind::Clicked, video_.ad_unit});
  });

  video_title_ = AddLabel(video_object_, "AdVideoTitle", 320, 64, kVideoDepth + 1);
  // below the play triangle in the middle of the picture, not over it
  countdown_ = AddLabel(video_object_, kCountdownName, -320, 120, kVideoDepth + 1);

  // the bar runs along the track drawn under the picture, filled as the countdown runs
  GameObject* bar = video_object_->AddChild(kProgressName);
  // Works out to x 140 - 640 = -500 and y 960 - 1508 = -548 from the middle of the picture.
  bar->localPosition = {kProgressLeft, kProgressY, 0};
  progress_ = bar->AddComponent<Sprite>();
  progress_->sprite_name = "ad_video_progress";
  // The pivot at the left end makes a growing width extend to the right only.
  progress_->pivot = {0, 0.5f};
  progress_->width = 0;
  progress_->height = kProgressHeight;
  progress_->depth = kVideoDepth + 1;

  GameObject* close = video_object_->AddChild(kCloseButtonName);
  // The centre lies at (500, 820). The button is 140 wide, so a 70 margin remains to the top and
  // right of the picture.
  close->localPosition = {kHalfWidth - kCloseSize, kHalfHeight - kCloseSize, 0};
  Sprite* x = close->AddComponent<Sprite>();
  x->sprite_name = "ad_close";
  x->width = x->height = kCloseSize;
  x->depth = kVideoDepth + 2;
  close->AddComponent<BoxCollider2D>();
  Button* button = close->AddComponent<Button>();
  button->on_click.AddListener("simulated ad closed", [driver] {
    if (driver->owner_) driver->owner_->CloseVideo();
  });
}

// ---- service thread ----

void SimulatedAdMediation::Deliver(const Event& e) {
  // A copy is called after the lock is released; holding mutex_ would deadlock a callback that
  // asks for a load or tests readiness.
  RewardedAdCallbacks c;  // an interstitial's have no reward to call
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (e.format == Format::Rewarded)
      c = rewarded_;
    else
      static_cast<InterstitialAdCallbacks&>(c) = interstitial_;
  }
  auto call = [](const auto& fn, auto&&... args) {
    if (fn) fn(args...);
  };
  switch (e.kind) {
    case EventKind::Loaded:
      call(c.loaded, e.ad_unit);
      break;
    case EventKind::LoadFailed:
      call(c.load_failed, e.ad_unit, e.code);
      break;
    case EventKind::DisplayFailed:
      call(c.display_failed, e.ad_unit, e.code);
      break;
    case EventKind::Displayed:
      call(c.displayed, e.ad_unit);
      break;
    case EventKind::Clicked:
      call(c.clicked, e.ad_unit);
      break;
    case EventKind::Hidden:
      call(c.hidden, e.ad_unit);
      break;
    case EventKind::Reward:
      // Each reward is the same: label "hint", amount 1.
      call(c.reward_received, e.ad_unit, std::string("hint"), 1);
      break;
  }
}

void SimulatedAdMediation::RunOnServiceThread(std::vector<Event> events) {
  // Quiet frames cost no thread switch, and the thread is not started before there is something to
  // deliver.
  if (events.empty()) return;
#ifdef __EMSCRIPTEN__
  // The web build has no threads: the batch runs here, as the waiting caller would have seen it.
  thread_id_ = std::this_thread::get_id();
  DeliverBatch(events);
  return;
#endif
  std::unique_lock<std::mutex> lock(thread_mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { ServiceLoop(); });
  batches_.push_back(std::move(events));
  // The batch's number in line: the second batch gets 2 and waits until two have finished.
  uint64_t mine = ++submitted_;
  thread_cv_.notify_all();
  // The wait releases thread_mutex_ but blocks the main thread, so a callback that waits for
  // main-thread work would hang both.
  thread_cv_.wait(lock, [&] { return finished_ >= mine; });
}

void SimulatedAdMediation::DeliverBatch(const std::vector<Event>& batch) {
  for (const Event& e : batch) {
    // An exception leaving the service thread would end the program, and the rest of the batch
    // would be lost.
    try {
      Deliver(e);
    } catch (const std::exception& ex) {
      Log::Error(std::string("simulated ads: a callback failed: ") + ex.what());
    } catch (...) {
      Log::Error("simulated ads: a callback failed");
    }
  }
}

void SimulatedAdMediation::ServiceLoop() {
  thread_id_ = std::this_thread::get_id();
  std::unique_lock<std::mutex> lock(thread_mutex_);
  for (;;) {
    thread_cv_.wait(lock, [&] { return stopping_ || !batches_.empty(); });
    // Reached only when stopping with an empty queue, so accepted batches are delivered first.
    if (batches_.empty()) return;  // stopping
    std::vector<Event> batch = std::move(batches_.front());
    batches_.pop_front();
    // Callbacks run without thread_mutex_, which is needed only for the queue and the counters.
    lock.unlock();
    DeliverBatch(batch);
    lock.lock();
    // Counted after the last callback has returned, since this is what releases the waiting main
    // thread. Both sides share one condition variable, hence notify_all.
    ++finished_;
    thread_cv_.notify_all();
  }
}

}  // namespace mw
