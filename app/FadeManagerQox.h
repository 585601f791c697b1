#pragma once
// The persistent full-screen fade: loads a scene behind a fade to a colour, and for later stages shows an
// interstitial video between the load and the fade-in; also fades one image out and draws a small debug
// panel. The overlay is a UI widget above the game and the banners and below the full-screen videos, so
// an interstitial shown under a black screen is still seen.
//
// A transition: fade out over `interval` -> load (replacing the scenes) -> read the loaded scene's
// StageManager -> interstitial when the stage list marks that stage for one and the load did not start
// from a scene in NoInterstitialSceneNames (InterstitialRule) -> fade in over one second.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ads/AdResultEvent.h"
#include "ads/VideoAds.h"
#include "app/FadeDebugPanel.h"
#include "platform/core/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

class StageManager;
namespace mw {
class Widget;
}

class FadeManagerQox : public Singleton<FadeManagerQox> {
 public:
  static constexpr const char* kTypeName = "FadeManagerQox";
  // Above the game's panels, the banners and the web view; below the full-screen video overlay.
  static constexpr int kOverlayDepth = 15000;
  static constexpr const char* kOverlayName = "FadeOverlay";
  static constexpr const char* kDebugPanelName = FadeDebugPanel::kName;
  static constexpr float kFadeInSeconds = 1;

  // Listeners of the end of FadeOutImage; the result carries nothing.
  using CompleteEvent = AdResultEvent<FadeManagerQox, std::monostate>;

  std::string NowScene;  // the active scene after the last load
  std::string OldScene;  // the scene the last LoadScene started from
  std::vector<std::string> NoInterstitialSceneNames{"TitleScene", "EndingScene", "StageSelectScene"};
  bool isInterstitial = false;  // an interstitial may follow the current load
  bool DebugMode = false;       // draw the debug panel while no fade runs
  float fadeAlpha = 0;          // alpha of the full-screen overlay
  bool isFading = false;        // the overlay is drawn
  mw::Color fadeColor{0, 0, 0, 1};
  CompleteEvent CompleteFadeOutHandler;                     // raised when FadeOutImage ends
  std::vector<std::string> DebugSceneNames{"SampleScene"};  // the debug panel's load buttons

  // Creation: a duplicate destroys its own object; the instance survives scene changes.
  void Awake() override;
  // Drawing pass: mirrors isFading, fadeAlpha and fadeColor onto the overlay, and shows the debug panel
  // when DebugMode is on and no fade runs.
  void LateUpdate() override;
  // Drops a scene-loaded subscription that is still waiting and silences the interstitial listener.
  void OnDestroy() override;

  // Remembers where the load starts (OldScene, isInterstitial), starts the transition and hides the banner.
  void LoadScene(const std::string& scene, float interval);
  // Loads `scene` behind a white fade of `interval` seconds each way and slides its "UI/Screen" up.
  void MiniLoadScene(const std::string& scene, float interval);
  // Ramps `image` (not owned; it must outlive the fade) from alpha 1 to 0 over `interval`, then raises
  // CompleteFadeOutHandler. A null image is refused with a log line.
  void FadeOutImage(mw::Widget* image, float interval);
  // Adds / removes a listener of the end of FadeOutImage by owner; safe from any thread.
  void AddCompleteFadeOutHandler(const void* owner, std::function<void()> handler);
  void RemoveCompleteFadeOutHandler(const void* owner);

  // Transition step after the load: shows the interstitial when one is ready, else fades in at once.
  void InterstitialCall();
  // Transition step when the interstitial ends: logs the result, clears isInterstitial, fades in.
  void InterstitialHandler(VideoAds* sender, VideoAds::INTERSTITIAL_RESULT result);

  // True when a load into a scene declaring `stageno` may show an interstitial: isInterstitial (set by
  // LoadScene from the scene it started in) and the stage list marks the stage (InterstitialRule).
  bool InterstitialDue(int stageno) const;

  static void Register();

 private:
  mw::Routine TransScene(std::string scene, float interval);
  void StartFadeIn();
  mw::Routine FadeIn();
  mw::Routine MiniTransScene(std::string scene, float interval);
  mw::Routine FadeOutImageRoutine(mw::Widget* image, float interval);
  // The scene-loaded notification of a LoadScene transition (steps 3 and 4).
  void OnSceneLoaded(mw::Scene& scene, mw::LoadMode mode);
  void OnMiniSceneLoaded(mw::Scene& scene, mw::LoadMode mode);
  void Unsubscribe(int& id);
  // The stage number the loaded scene declares: its own StageManager first (a copy that is destroying
  // itself in favour of the persistent one still carries the scene's number), else any live one.
  static const StageManager* FindStageManager(mw::Scene& loaded);
  void SyncOverlay();
  // Ramp helper: the frames of a fade from `from` to `to` over `seconds`, writing fadeAlpha.
  mw::Routine Ramp(float from, float to, float seconds);

  mw::GameObject* overlay_ = nullptr;
  FadeDebugPanel debug_panel_;
  int loaded_listener_ = -1;
  int mini_listener_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by the interstitial listener
};
