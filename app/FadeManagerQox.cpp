/*
 * Runs fades as routines that only write isFading, fadeAlpha and fadeColor; LateUpdate then copies
 * that state onto an overlay widget. A full transition darkens the screen, subscribes to the
 * scene-loaded event and requests the load. The event handler picks between an interstitial and an
 * immediate fade-in, and the interstitial's end leads to the same fade-in. The mini transition
 * shares the overlay and the ramp but uses its own listener and colour. Listener ids and the alive
 * flag keep callbacks from reaching a destroyed manager.
 */
#include "app/FadeManagerQox.h"

#include <algorithm>
#include <cmath>

#include "ads/AdBanner.h"
#include "app/StageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/Widget.h"

namespace {

constexpr float kScreenW = 1280;
constexpr float kScreenH = 1920;

float Clamp01(float v) {
  // std::clamp would let a NaN through, so a value that is not finite counts as 1, the finished
  // end of a ramp.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

const char* ModeName(mw::LoadMode mode) {
  return mode == mw::LoadMode::Single ? "Single" : "Additive";
}

// A UI child placed by its top-left corner in screen pixels (y down), as an immediate-mode panel is laid out.
mw::GameObject* PlaceAt(mw::GameObject* parent, const std::string& name, float x, float y) {
  mw::GameObject* o = parent->AddChild(name);
  // Local positions are measured from the screen centre with y up: the pixel (10, 10) becomes (10
  // - 640, 960 - 10) = (-630, 950).
  o->localPosition = {x - kScreenW / 2, kScreenH / 2 - y, 0};
  return o;
}

mw::Label* AddLabel(mw::GameObject* parent, const std::string& name, const std::string& text, float x,
                    float y, float w, int depth) {
  mw::GameObject* o = PlaceAt(parent, name, x, y);
  auto* l = o->AddComponent<mw::Label>();
  l->text = text;
  l->font_size = 16;
  l->width = w;
  l->height = 20;
  // The pivot is the label's top-left corner, matching the point PlaceAt computes.
  l->pivot = {0, 1};
  l->color = {1, 1, 1, 1};
  l->depth = depth;
  return l;
}

}  // namespace

void FadeManagerQox::Awake() {
  KeepOnlyFirst(true);
}

void FadeManagerQox::OnDestroy() {
  // Both scene listeners capture this, so they must not outlive the manager.
  Unsubscribe(loaded_listener_);
  Unsubscribe(mini_listener_);
  // The video holder may already be gone at shutdown, so its listener is left to find this manager gone.
  *alive_ = false;
}

// Takes the id by reference and resets it to -1, the mark for no subscription, so a second call
// does nothing.
void FadeManagerQox::Unsubscribe(int& id) {
  if (id >= 0) mw::SceneManager::RemoveLoadedListener(id);
  id = -1;
}

// ---- public operations ----

void FadeManagerQox::LoadScene(const std::string& scene, float interval) {
  // The starting scene has to be read here, before the load replaces it; OnSceneLoaded runs too
  // late to find it.
  mw::Scene* active = mw::SceneManager::ActiveScene();
  OldScene = active ? active->name() : "";
  // Starting from "TitleScene" gives false and rules the video out; starting from a scene that is
  // not listed gives true and leaves the decision to the stage number.
  isInterstitial = std::find(NoInterstitialSceneNames.begin(), NoInterstitialSceneNames.end(), OldScene) ==
                   NoInterstitialSceneNames.end();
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

void FadeManagerQox::AddCompleteFadeOutHandler(const void* owner, std::function<void()> handler) {
  // The wrapper drops the event's sender and empty result, and an empty handler is accepted but
  // does nothing.
  CompleteFadeOutHandler.Add(owner, [handler = std::move(handler)](FadeManagerQox*, std::monostate) {
    if (handler) handler();
  });
}

void FadeManagerQox::RemoveCompleteFadeOutHandler(const void* owner) {
  CompleteFadeOutHandler.Remove(owner);
}

bool FadeManagerQox::InterstitialDue(int stageno) const {
  // With isInterstitial set, stage 4 gives false, 5 to 8 true, 9 false and 10 true again.
  return stageno > 4 && stageno != 9 && isInterstitial;
}

// ---- scene transition ----

mw::Routine FadeManagerQox::Ramp(float from, float to, float seconds) {
  float t = 0;
  // The alpha is written before t advances. For a ramp from 0 to 1 over 1 second with frames of
  // 0.25 s, the written values are 0, 0.25, 0.5, 0.75 and 1. With seconds at 0 the division is
  // skipped and the first frame writes the end value.
  while (t <= seconds) {
    fadeAlpha = from + (to - from) * (seconds > 0 ? Clamp01(t / seconds) : 1.0f);
    t += mw::Time::deltaTime();
    co_await mw::WaitFrame{};
  }
}

// On success this routine ends with isFading still true, so the overlay keeps covering the new
// scene until OnSceneLoaded or the interstitial's end starts the fade-in.
mw::Routine FadeManagerQox::TransScene(std::string scene, float interval) {
  isFading = true;
  co_await Ramp(0, 1, interval);
  mw::Log::Info("TransSceneTransSceneTransScene");
  // A listener still waiting from an earlier transition goes first; otherwise its id would be
  // overwritten and both would answer the same load.
  Unsubscribe(loaded_listener_);
  // Subscribing comes before the load request, so the notification cannot be missed.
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

void FadeManagerQox::OnSceneLoaded(mw::Scene& scene, mw::LoadMode) {
  // The subscription serves one load. Left in place, it would also react to later loads, such as
  // those of MiniLoadScene, and start a fade-in there.
  Unsubscribe(loaded_listener_);
  mw::Log::Info("OnSceneLoadedOnSceneLoaded");
  mw::Scene* active = mw::SceneManager::ActiveScene();
  NowScene = active ? active->name() : scene.name();
  const StageManager* stage = FindStageManager(scene);
  // Without a stage number the interstitial rule cannot be checked, so the transition just
  // finishes with the fade-in.
  if (!stage) {
    mw::Log::Warning("FadeManagerQox: no StageManager in scene " + scene.name());
    mw::Log::Info("インステ動画再生しません。");
    StartFadeIn();
    return;
  }
  mw::Log::Info("stagenum ==== " + std::to_string(stage->stageno));
  if (InterstitialDue(stage->stageno)) {
    // No fade-in starts here: InterstitialCall takes over and sees to it, whether or not a video
    // is ready.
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
  // Removing first keeps a single listener for this manager, so a repeated call does not make one
  // result run the handler twice.
  ads->onInterstitialHandler.Remove(this);
  const void* owner = this;  // only compared once this manager may be gone
  // The lambda holds its own reference to the alive flag, so the flag can still be read after the
  // manager is destroyed. In that case this is not dereferenced; the old address only serves as
  // the key to remove the listener.
  ads->onInterstitialHandler.Add(
      owner, [this, owner, alive = alive_](VideoAds* sender, VideoAds::INTERSTITIAL_RESULT result) {
        if (*alive)
          InterstitialHandler(sender, result);
        else if (sender)
          sender->onInterstitialHandler.Remove(owner);
      });
  // Shown only after the listener is in place, so that even an immediate result is received.
  VideoAds::InterstitialShow();
}

// Unhooks itself so that it runs once per show, using the shared VideoAds instance when no sender
// is given. A failed video and a closed one both go on to the fade-in, since otherwise the screen
// would stay covered.
void FadeManagerQox::InterstitialHandler(VideoAds* sender, VideoAds::INTERSTITIAL_RESULT result) {
  (sender ? sender : VideoAds::Instance())->onInterstitialHandler.Remove(this);
  mw::Log::Info(std::string("INTERSTITIAL_RESULT === ") + VideoAds::NameOf(result));
  if (result == VideoAds::INTERSTITIAL_RESULT::FAILED)
    mw::Log::Info("Interstitial動画再生できません。");
  else
    mw::Log::Info("Interstitial動画再生 Close。");
  // Stays false until a LoadScene works it out again from its starting scene.
  isInterstitial = false;
  StartFadeIn();
}

void FadeManagerQox::StartFadeIn() {
  StopRoutine("FadeIn");  // one fade-in at a time: a second transition takes over the overlay
  StartRoutine("FadeIn", FadeIn());
}

mw::Routine FadeManagerQox::FadeIn() {
  // Set again here because InterstitialCall can also be invoked on its own, with no fade-out
  // before it.
  isFading = true;
  co_await Ramp(1, 0, kFadeInSeconds);
  isFading = false;
}

// ---- mini-scene transition ----

mw::Routine FadeManagerQox::MiniTransScene(std::string scene, float interval) {
  // Only the colour matters here; SyncOverlay replaces the alpha with fadeAlpha.
  fadeColor = {1, 1, 1, 1};
  isFading = true;
  co_await Ramp(0, 1, interval);
  Unsubscribe(mini_listener_);
  mini_listener_ = mw::SceneManager::AddLoadedListener(
      [this](mw::Scene& loaded, mw::LoadMode mode) { OnMiniSceneLoaded(loaded, mode); });
  std::shared_ptr<mw::SceneLoadOperation> load = mw::SceneManager::LoadScene(scene);
  // The load is not awaited: the white overlay clears over interval while the load may still be
  // running.
  co_await Ramp(1, 0, interval);
  // Only a load that has already failed loses its listener here. One still in progress keeps it,
  // and OnMiniSceneLoaded removes it on arrival.
  if (load->isDone() && load->failed()) Unsubscribe(mini_listener_);
  isFading = false;
  // Black is restored because LoadScene sets no colour of its own and would otherwise fade to
  // white.
  fadeColor = {0, 0, 0, 1};
}

void FadeManagerQox::OnMiniSceneLoaded(mw::Scene& scene, mw::LoadMode mode) {
  Unsubscribe(mini_listener_);
  mw::GameObject* ui = mw::SceneManager::FindObject("UI");
  mw::GameObject* screen = ui ? ui->Find("Screen") : nullptr;
  if (screen) {
    // Moved to the tween's starting point at once, 1000 units below its resting height, from where
    // it rises in one second.
    screen->localPosition = {0, -1000, 0};
    auto* tween = screen->GetComponent<mw::TweenPosition>();
    // The scene may bring its own tween, so the settings below are written in full either way.
    if (!tween) tween = screen->AddComponent<mw::TweenPosition>();
    tween->from = {0, -1000, 0};
    tween->to = {0, 0, 10};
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
  // fadeAlpha is left alone, so the overlay is drawn with whatever alpha the last ramp wrote.
  isFading = true;
  float t = 0;
  while (t <= interval) {
    image->SetAlpha(1 - (interval > 0 ? Clamp01(t / interval) : 1.0f));
    t += mw::Time::deltaTime();
    co_await mw::WaitFrame{};
  }
  isFading = false;
  // Raised after isFading is cleared, so a handler that starts a new transition does not have its
  // flag reset by this routine.
  if (!CompleteFadeOutHandler.empty()) CompleteFadeOutHandler.Invoke(this, {});
}

// ---- drawing ----

void FadeManagerQox::LateUpdate() {
  SyncOverlay();
  SyncDebugPanel(DebugMode && !isFading);
}

void FadeManagerQox::SyncOverlay() {
  // The overlay is created by the first fade and afterwards only switched on and off.
  if (!overlay_) {
    if (!isFading) return;
    overlay_ = gameObject()->AddChild(kOverlayName);
    overlay_->SetLayer(mw::Layer::UI);
    auto* w = overlay_->AddComponent<mw::Widget>();
    w->depth = kOverlayDepth;
    w->width = kScreenW;
    w->height = kScreenH;
  }
  if (isFading) {
    // The alpha stored in fadeColor is overwritten on each fading frame, so fadeAlpha alone
    // controls opacity.
    fadeColor.a = fadeAlpha;
    overlay_->GetComponent<mw::Widget>()->color = fadeColor;
    overlay_->SetPosition({0, 0, 0});  // the whole screen, wherever the manager's own object sits
  }
  if (overlay_->activeSelf() != isFading) overlay_->SetActive(isFading);
}

void FadeManagerQox::SyncDebugPanel(bool shown) {
  // Built once, on first display; names added to DebugSceneNames afterwards get no button.
  if (shown && !debug_panel_) BuildDebugPanel();
  if (debug_panel_ && debug_panel_->activeSelf() != shown) debug_panel_->SetActive(shown);
  if (shown) {
    debug_panel_->SetPosition({0, 0, 0});
    mw::Scene* active = mw::SceneManager::ActiveScene();
    // The label is absent when the panel was built with an empty scene list, hence the check.
    if (auto* current = debug_panel_->Find("CurrentScene"))
      current->GetComponent<mw::Label>()->text =
          "Current Scene : " + (active ? active->name() : std::string());
  }
}

void FadeManagerQox::BuildDebugPanel() {
  debug_panel_ = gameObject()->AddChild(kDebugPanelName);
  debug_panel_->SetLayer(mw::Layer::UI);
  // The panel starts at 15000 - 10 = 14990 and its topmost text sits at 14992, still below the
  // fade overlay.
  const int depth = kOverlayDepth - 10;
  const bool empty = DebugSceneNames.empty();
  const float box_w = empty ? 200 : 300;
  // Each name takes a 25-pixel row and 50 pixels go to the header and margin: three names give 25
  // * 3 + 50 = 125.
  const float box_h = empty ? 50 : 25.0f * static_cast<float>(DebugSceneNames.size()) + 50;
  mw::GameObject* box = PlaceAt(debug_panel_, "Box", 10, 10);
  auto* bg = box->AddComponent<mw::Widget>();
  bg->color = {0, 0, 0, 0.6f};
  bg->width = box_w;
  bg->height = box_h;
  bg->pivot = {0, 1};
  bg->depth = depth;
  AddLabel(debug_panel_, "Title", "Fade Manager(Debug Mode)", 20, 12, box_w - 20, depth + 1);
  if (empty) {
    AddLabel(debug_panel_, "NotFound", "Scene not found.", 20, 35, 160, depth + 1);
    return;
  }
  AddLabel(debug_panel_, "CurrentScene", "Current Scene : ", 20, 30, 260, depth + 1);
  for (size_t i = 0; i < DebugSceneNames.size(); ++i) {
    // A copy, which the click handler captures in turn, so a button keeps its target even if the
    // list changes later.
    const std::string name = DebugSceneNames[i];
    const float y = 55 + 25 * static_cast<float>(i);
    mw::GameObject* btn = PlaceAt(debug_panel_, "LoadLevel" + std::to_string(i), 20, y);
    auto* face = btn->AddComponent<mw::Widget>();
    face->color = {0.4f, 0.4f, 0.4f, 1};
    face->width = 100;
    face->height = 20;
    face->pivot = {0, 1};
    face->depth = depth + 1;
    // AddLabel places its object relative to the screen corner, which is wrong inside a button, so
    // the position is replaced by a 4-pixel indent from the button's own origin.
    AddLabel(btn, "Text", "Load Level", 0, 0, 100, depth + 2)->gameObject()->localPosition = {4, 0, 0};
    btn->AddComponent<mw::BoxCollider2D>();
    btn->AddComponent<mw::Button>()->on_click.AddListener("FadeManagerQox.LoadScene(" + name + ")",
                                                          [this, name] { LoadScene(name, 1); });
    AddLabel(debug_panel_, "Name" + std::to_string(i), name, 125, y, 160, depth + 1);
  }
}

void FadeManagerQox::Register() {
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
