/*
 * Runs fades as routines that step once per frame and publish their state in isFading, fadeAlpha
 * and fadeColor, which LateUpdate copies onto the overlay widget. A full transition comes in two
 * halves: TransScene covers the screen and requests the load, then the scene-loaded listener
 * chooses between an interstitial and an immediate fade-in. TransScene leaves isFading true, so
 * the overlay keeps covering the screen until FadeIn finishes, and a path out of the load has to
 * reach StartFadeIn to uncover it. The mini transition runs both ramps in one routine and uses its
 * listener only to slide the new screen in.
 */
#include "app/FadeManagerQox.h"

#include <algorithm>
#include <cmath>

#include "ads/AdBanner.h"
#include "app/InterstitialRule.h"
#include "app/StageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/Widget.h"

namespace {

constexpr float kScreenW = 1280;

// A NaN or infinite ratio counts as 1, a finished fade, so it cannot end up in an alpha.
float Clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

const char* ModeName(mw::LoadMode mode) {
  return mode == mw::LoadMode::Single ? "Single" : "Additive";
}

}  // namespace

void FadeManagerQox::Awake() {
  KeepOnlyFirst(true);
}

// Both scene-loaded listeners capture `this`, so they have to be removed before the object goes.
void FadeManagerQox::OnDestroy() {
  Unsubscribe(loaded_listener_);
  Unsubscribe(mini_listener_);
  // The video holder may already be gone at shutdown, so its listener is left to find this manager gone.
  *alive_ = false;
}

// Takes the id by reference and resets it to -1, the mark for no subscription, so a second call
// does nothing. Callers clear an id this way before storing a new one, which would otherwise lose
// track of the old listener.
void FadeManagerQox::Unsubscribe(int& id) {
  if (id >= 0) mw::SceneManager::RemoveLoadedListener(id);
  id = -1;
}

// ---- public operations ----

void FadeManagerQox::LoadScene(const std::string& scene, float interval) {
  // The starting scene has to be read now, before the load replaces it: isInterstitial is derived
  // from OldScene here but consulted only once the new scene is in. With no active scene, OldScene
  // is empty.
  mw::Scene* active = mw::SceneManager::ActiveScene();
  OldScene = active ? active->name() : "";
  isInterstitial = InterstitialRule::MayFollowFrom(OldScene, NoInterstitialSceneNames);
  StartRoutine("TransScene", TransScene(scene, interval));
  AdBanner::Instance()->BannerHide();
}

void FadeManagerQox::MiniLoadScene(const std::string& scene, float interval) {
  StartRoutine("MiniTransScene", MiniTransScene(scene, interval));
}

void FadeManagerQox::FadeOutImage(mw::Widget* image, float interval) {
  if (!image) {
    mw::Log::Warning("FadeOutImage: no image to fade");
    return;
  }
  StartRoutine("FadeOutImage", FadeOutImageRoutine(image, interval));
}

// Adapts a plain callback to the event's signature. An empty handler is still registered under its
// owner but does nothing when the event is raised.
void FadeManagerQox::AddCompleteFadeOutHandler(const void* owner, std::function<void()> handler) {
  CompleteFadeOutHandler.Add(owner, [handler = std::move(handler)](FadeManagerQox*, std::monostate) {
    if (handler) handler();
  });
}

void FadeManagerQox::RemoveCompleteFadeOutHandler(const void* owner) {
  CompleteFadeOutHandler.Remove(owner);
}

bool FadeManagerQox::InterstitialDue(int stageno) const {
  return isInterstitial && InterstitialRule::DueFor(stageno);
}

// ---- scene transition ----

mw::Routine FadeManagerQox::Ramp(float from, float to, float seconds) {
  // Alpha is written before the clock advances: Ramp(1, 0, 1) writes 1 at t = 0 and 0.75 at t =
  // 0.25. With `seconds` 0 the first pass writes `to`; with a negative length the loop is skipped
  // and fadeAlpha keeps its old value.
  float t = 0;
  while (t <= seconds) {
    fadeAlpha = from + (to - from) * (seconds > 0 ? Clamp01(t / seconds) : 1.0f);
    t += mw::Time::deltaTime();
    co_await mw::WaitFrame{};
  }
}

mw::Routine FadeManagerQox::TransScene(std::string scene, float interval) {
  isFading = true;
  co_await Ramp(0, 1, interval);
  mw::Log::Info("TransSceneTransSceneTransScene");
  // An earlier transition may still be waiting for its scene, so its listener goes first and one
  // load is not answered twice. The new listener is added before LoadScene so that the
  // notification cannot be missed.
  Unsubscribe(loaded_listener_);
  loaded_listener_ = mw::SceneManager::AddLoadedListener(
      [this](mw::Scene& loaded, mw::LoadMode mode) { OnSceneLoaded(loaded, mode); });
  std::shared_ptr<mw::SceneLoadOperation> load = mw::SceneManager::LoadScene(scene);
  co_await load;
  if (load->failed()) {
    // Nothing replaced the screen: lift the fade so the player is not left in front of a black screen.
    Unsubscribe(loaded_listener_);
    mw::Log::Error("FadeManagerQox: scene " + scene + " could not be loaded");
    StartFadeIn();
  }
}

// Picks up the transition where TransScene's load leaves it. The listener removes itself first, so
// a later load, such as a mini transition's, does not run this step again.
void FadeManagerQox::OnSceneLoaded(mw::Scene& scene, mw::LoadMode) {
  Unsubscribe(loaded_listener_);
  mw::Log::Info("OnSceneLoadedOnSceneLoaded");
  mw::Scene* active = mw::SceneManager::ActiveScene();
  NowScene = active ? active->name() : scene.name();
  const StageManager* stage = FindStageManager(scene);
  if (!stage) {
    mw::Log::Warning("FadeManagerQox: no StageManager in scene " + scene.name());
    mw::Log::Info("インステ動画再生しません。");
    StartFadeIn();
    return;
  }
  mw::Log::Info("stagenum ==== " + std::to_string(stage->stageno));
  if (InterstitialDue(stage->stageno)) {
    InterstitialCall();
  } else {
    mw::Log::Info("インステ動画再生しません。");
    StartFadeIn();
  }
}

const StageManager* FadeManagerQox::FindStageManager(mw::Scene& loaded) {
  for (auto& root : loaded.roots())
    if (const StageManager* s = root->GetComponentInChildren<StageManager>(false)) return s;
  return mw::SceneManager::FindComponent<StageManager>();
}

void FadeManagerQox::InterstitialCall() {
  VideoAds* ads = VideoAds::Instance();
  if (!ads->isAvailable_Interstitial()) {
    mw::Log::Info("インタースティシャル動画在庫なし");
    StartFadeIn();
    return;
  }
  ads->onInterstitialHandler.Remove(this);
  const void* owner = this;  // only compared once this manager may be gone
  // The listener holds its own share of alive_, so the flag can still be read after the manager is
  // destroyed; `this` is used only while it is true. Subscribing before the show means an early
  // result is not missed.
  ads->onInterstitialHandler.Add(
      owner, [this, owner, alive = alive_](VideoAds* sender, VideoAds::INTERSTITIAL_RESULT result) {
        if (*alive)
          InterstitialHandler(sender, result);
        else if (sender)
          sender->onInterstitialHandler.Remove(owner);
      });
  VideoAds::InterstitialShow();
}

// Every result, FAILED included, goes on to StartFadeIn, or the overlay would stay up. With
// isInterstitial cleared, InterstitialDue stays false until a LoadScene sets the flag again.
void FadeManagerQox::InterstitialHandler(VideoAds* sender, VideoAds::INTERSTITIAL_RESULT result) {
  (sender ? sender : VideoAds::Instance())->onInterstitialHandler.Remove(this);
  mw::Log::Info(std::string("INTERSTITIAL_RESULT === ") + VideoAds::NameOf(result));
  if (result == VideoAds::INTERSTITIAL_RESULT::FAILED)
    mw::Log::Info("Interstitial動画再生できません。");
  else
    mw::Log::Info("Interstitial動画再生 Close。");
  isInterstitial = false;
  StartFadeIn();
}

void FadeManagerQox::StartFadeIn() {
  StopRoutine("FadeIn");  // one fade-in at a time: a second transition takes over the overlay
  StartRoutine("FadeIn", FadeIn());
}

mw::Routine FadeManagerQox::FadeIn() {
  isFading = true;
  co_await Ramp(1, 0, kFadeInSeconds);
  isFading = false;
}

// ---- mini-scene transition ----

mw::Routine FadeManagerQox::MiniTransScene(std::string scene, float interval) {
  fadeColor = {1, 1, 1, 1};
  isFading = true;
  co_await Ramp(0, 1, interval);
  Unsubscribe(mini_listener_);
  mini_listener_ = mw::SceneManager::AddLoadedListener(
      [this](mw::Scene& loaded, mw::LoadMode mode) { OnMiniSceneLoaded(loaded, mode); });
  std::shared_ptr<mw::SceneLoadOperation> load = mw::SceneManager::LoadScene(scene);
  // The load is not awaited: the fade back starts right after the request, so the scene may arrive
  // while the overlay is already lifting.
  co_await Ramp(1, 0, interval);
  // A load still running at this point keeps its listener, so its screen can slide in when it
  // arrives.
  if (load->isDone() && load->failed()) Unsubscribe(mini_listener_);
  isFading = false;
  // TransScene picks no colour of its own, so black is put back for the next full transition.
  fadeColor = {0, 0, 0, 1};
}

void FadeManagerQox::OnMiniSceneLoaded(mw::Scene& scene, mw::LoadMode mode) {
  Unsubscribe(mini_listener_);
  mw::GameObject* ui = mw::SceneManager::FindObject("UI");
  mw::GameObject* screen = ui ? ui->Find("Screen") : nullptr;
  if (screen) {
    screen->localPosition = {0, -1000, 0};
    auto* tween = screen->GetComponent<mw::TweenPosition>();
    if (!tween) tween = screen->AddComponent<mw::TweenPosition>();
    tween->from = {0, -1000, 0};
    tween->to = {0, 0, 10};
    // A tween already on the object is reused, so its old duration, delay and style are
    // overwritten.
    tween->duration = 1;
    tween->delay = 0;
    tween->style = mw::TweenStyle::Once;
    tween->PlayForward();
    tween->ResetToBeginning();
  } else {
    mw::Log::Warning("FadeManagerQox: scene " + scene.name() + " has no UI/Screen to slide in");
  }
  mw::Log::Info("OnSceneLoaded: " + scene.name());
  mw::Log::Info(ModeName(mode));
}

// ---- image fade-out ----

mw::Routine FadeManagerQox::FadeOutImageRoutine(mw::Widget* image, float interval) {
  isFading = true;
  float t = 0;
  while (t <= interval) {
    // With an interval of 2, t = 0.5 gives alpha 0.75; with an interval of 0 the first pass writes
    // 0.
    image->SetAlpha(1 - (interval > 0 ? Clamp01(t / interval) : 1.0f));
    t += mw::Time::deltaTime();
    co_await mw::WaitFrame{};
  }
  // Cleared before the listeners run: one of them may start a new fade, and clearing afterwards
  // could hide that fade's overlay.
  isFading = false;
  if (!CompleteFadeOutHandler.empty()) CompleteFadeOutHandler.Invoke(this, {});
}

// ---- drawing ----

void FadeManagerQox::LateUpdate() {
  SyncOverlay();
  debug_panel_.Sync(*gameObject(), DebugMode && !isFading, DebugSceneNames,
                    [this](const std::string& name) { LoadScene(name, 1); });
}

void FadeManagerQox::SyncOverlay() {
  if (!overlay_) {
    // The overlay is created by the first fade, so until then there is nothing to update or hide.
    if (!isFading) return;
    overlay_ = gameObject()->AddChild(kOverlayName);
    overlay_->SetLayer(mw::Layer::UI);
    auto* w = overlay_->AddComponent<mw::Widget>();
    w->depth = kOverlayDepth;
    w->width = kScreenW;
  }
  if (isFading) {
    // fadeAlpha replaces the colour's own alpha, so the 1 in {1, 1, 1, 1} does not make the
    // overlay opaque.
    fadeColor.a = fadeAlpha;
    auto* w = overlay_->GetComponent<mw::Widget>();
    w->color = fadeColor;
    w->height = static_cast<float>(mw::Screen::DesignHeight());  // a tall screen's too
    overlay_->SetPosition({0, 0, 0});  // the whole screen, wherever the manager's own object sits
  }
  // Hiding the object, not a last alpha of exactly 0, is what ends a fade on screen.
  if (overlay_->activeSelf() != isFading) overlay_->SetActive(isFading);
}

void FadeManagerQox::Register() {
  // The registry knows the members by these strings, so renaming a C++ member does not change its
  // registered name.
  mw::TypeRegistry::Register<FadeManagerQox>("FadeManagerQox")
      .Field("NowScene", &FadeManagerQox::NowScene)
      .Field("OldScene", &FadeManagerQox::OldScene)
      .Field("NoInterstitialSceneNames", &FadeManagerQox::NoInterstitialSceneNames)
      .Field("isInterstitial", &FadeManagerQox::isInterstitial)
      .Field("DebugMode", &FadeManagerQox::DebugMode)
      .Field("fadeAlpha", &FadeManagerQox::fadeAlpha)
      .Field("isFading", &FadeManagerQox::isFading)
      .Field("fadeColor", &FadeManagerQox::fadeColor)
      .Field("DebugSceneNames", &FadeManagerQox::DebugSceneNames)
      .Method("InterstitialCall", &FadeManagerQox::InterstitialCall);
}
