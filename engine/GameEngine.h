#pragma once
// The controller of one adventure scene, and the base of its script (GameManager and the stage scripts
// derive from it, so the script object is the controller). It has no puzzle logic: it gives the scripts
// the operations that change what the player sees — upscreens, story texts, items, the menu, hint
// window and backlog, event mode, the banner, the game-over sequence and the scene moves — and keeps
// the banner in step with those views.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/VideoAds.h"
#include "engine/SelectCharacter.h"
#include "engine/TextEvent.h"
#include "engine/TextEventLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace mw {
class GameObject;
}
class UIManager;
class BtnManager;
class ScreenManager;
class UpscreenManager;
class ItemManager;
class ClearManager;

class GameEngine : public mw::Component {
 public:
  mw::GameObject* main_camera = nullptr;  // 3D taps are cast from it; the game over greys it
  mw::GameObject* ui_camera = nullptr;    // 2D taps are located through it
  UIManager* ui = nullptr;
  BtnManager* btn = nullptr;
  ScreenManager* screen = nullptr;
  UpscreenManager* up_screen = nullptr;
  ItemManager* item = nullptr;
  ClearManager* clear = nullptr;
  // The current stage: 1..8, 0 for the test stage, -1 in scenes whose name lacks "Stage". Written only
  // here, when a script object is created, before anything else of its scene runs.
  static inline int32_t stage_num = -1;
  std::vector<TextEvent> stage_text;
  int32_t text_pointer = 0;     // entry of the current event being shown
  bool item_text_hide = false;  // zooming an item shows no description
  bool ads_limiter = false;     // view changes stop bringing the banner back (final events)

  // The stage number a scene name stands for: the number after its first five characters when the name
  // contains "Stage" ("Stage03" -> 3, "Stage00" -> 0), else -1.
  static int32_t StageNumberOf(const std::string& scene_name);
  // Creation: sets stage_num from the name of the scene this script belongs to.
  void Awake() override;

  // ---- views ----
  // Opens an upscreen over the location: location blocked, toolbar to "action"/"back", opening sound
  // by `situation` ("upscreen" sounds; "item", "soundoff" and others are silent), banner rule.
  void UpscreenShow(const std::string& upscreen_name, const std::string& situation);
  // Replaces the open upscreen silently, or opens one as UpscreenShow(name, "upscreen") if none is open.
  // A close-up that gives way to a story backdrop in the middle of a text brings back the speaker's
  // portrait that stepped aside for it.
  void UpscreenChange(const std::string& upscreen_name);
  // Steps back to the previous upscreen, or closes everything when there is none.
  void UpscreenBack();
  // Closes every upscreen and the text; toolbar back to "move"; banner rule.
  void UpscreenClose();
  // false blocks taps on the location and the upscreens; true releases both.
  void ScreenActive(bool enable);
  // true: hide both toolbars and block taps while a scripted event runs; false restores them.
  void EventMode(bool enabled);
  // true hides, false shows the banner (not on an iOS tablet; ads_limiter is not consulted).
  void AdsBanner(bool pause);

  // ---- text ----
  // Starts the text event named `text_name` at entry `text_num` (-1 counts as 0). An unknown name shows
  // the empty text frame and starts nothing.
  void TextShow(const std::string& text_name, int text_num);
  // The tap button while a text is shown: advances when the entry is complete, else reveals it at once.
  void TextChange();
  // Hides the text window and the portraits; text_pointer back to 0.
  void TextClose();
  // Shows the open entry again, whole, in the current language (the player changed it); no text, nothing.
  void TextRedraw();
  // Lays the open story entry out again at the text size now in force (the player changed it): its
  // pages cut again and the page it was on shown whole. An item description fits itself and stays.
  void TextResize();

  // ---- items ----
  // Puts an item into the first free box slot; `use` also plays the pick-up sound and selects it.
  void ItemGet(const std::string& item_name, bool use);
  // Takes an item out of the box.
  void ItemUse(const std::string& item_name);
  // The player tapped box slot `item_num`: cycles its selection and opens the zoom view with its
  // description when it becomes zoomed.
  void ItemSelect(int item_num);
  // Every frame: over the close-up of an item that takes another, the prompt says how they meet;
  // over any other view it is hidden.
  void UpdateItemPrompt();
  // Every frame: while the text window is up over a close-up, the notebook and reveal buttons it
  // would cover stand on its top edge; otherwise they are in the toolbar's band.
  void UpdateToolbarLift();
  // A close-up is open (the story's own backdrops are none).
  bool CloseUpOpen() const;

  // ---- panels ----
  // Opens the menu panel (blocks the location and upscreens; banner rule).
  void MenuShow();
  // Closes the menu panel; the location stays blocked while an upscreen is open.
  void MenuClose();
  // Opens the hint window on tab 0 (blocks taps; banner rule).
  void HintMenuShow();
  // Closes the hint window and releases the taps.
  void HintMenuClose();
  // Selects hint tab `tab_name` (0 hint 1, 1 hint 2, 2 answer).
  void HintTabChange(int tab_name);
  // Opens the backlog with its scroll view at the start; always hides the banner.
  void BackLogShow();
  // Closes the backlog.
  void BackLogClose();
  // Routine from the clear panel to the between-stages panel (started by the clear button): hides the
  // clear panel by the "clear_mode" preference, releases system_limiter, shows the next panel and the
  // rectangle banner.
  mw::Routine ShowJoint();
  // Routine: event mode, grey main camera, the location layer's tween, then the game-over panel.
  mw::Routine GameOver();
  // Starts GameOver on this object (scene events bind this as "GameOver").
  void StartGameOver();
  // A tap on the game-over panel's "yes" or "no": the first tap highlights the button, a tap on the
  // highlighted one retries the stage ("yes") or goes to the title ("no").
  void SelectContinue(const std::string& btn);

  // ---- scene moves and ads ----
  // Routine: locks every button for good, hides the rectangle banner, waits for `fade` when given
  // (an invalid Routine is none), then loads the scene: names containing "Stage" as they are; "Start"
  // -> Stage01; "Title", "Select", "Result", "Ending"; "Retry"; "Next" (then an interstitial). Any other
  // name loads nothing and leaves the buttons locked. A scene that fails to load leaves the player here:
  // a notice, the fade lifted, the buttons released, then SceneMoveReturned.
  mw::Routine SceneMove(std::string scene_name, mw::Routine fade);
  // The notice shown when a scene move could not open its scene.
  static constexpr const char* kSceneMoveFailedNotice =
      "This could not be opened. You are back where you were.";
  static constexpr float kFailedMoveFadeBack = 0.5f;
  // Asks for an interstitial video when one is ready (else logs that none is in stock).
  void InterstitialCall();
  // The video service's interstitial result: unsubscribes itself and logs the result; nothing else
  // depends on it.
  void InterstitialHandler(VideoAds* sender, VideoAds::INTERSTITIAL_RESULT result);

  static void Register();

 protected:
  // Routine showing entry `text_num` of `text_event` ("scroll" reveals, "skip" shows at once); once the
  // entry is shown and the next one is End, the upscreens are released and the action button says
  // "back". The event must outlive the routine (stage_text does).
  mw::Routine TextRun(const TextEvent* text_event, int text_num, std::string mode);
  // Places the portraits for an entry by its situation.
  void TextCharacter(SelectCharacter select_chara, SelectSituation select_situ);
  // Prepends entry `text_num` to the backlog label (only for events with text_log set), newest first.
  void TextLog(const TextEvent& text_event, int text_num);
  // Does nothing; kept for scene events.
  void LogLimit();
  // Loads "Stage" + the last two digits of stage_num + 1 ("next") or of stage_num ("retry").
  std::shared_ptr<mw::SceneLoadOperation> Next_Retry(const std::string& mode);
  // Called once a failed scene move has given the screen back (its music, say); the base does nothing.
  virtual void SceneMoveReturned();
  // Opens the close-up of slot `slot`'s item with its description (the zoom view).
  void ZoomItem(size_t slot);
  // The opening sound of an upscreen: "upscreen" plays it, anything else is silent.
  void UpscreenSituation(const std::string& situation);

 private:
  // The interstitial result as logged. The interstitial closes after the next scene has replaced this
  // one, so the subscription keeps only this object's address as its key and never touches the object.
  mw::Routine SceneMoveFailed(std::string scene_name);
  static void LogInterstitialResult(VideoAds* sender, const void* owner,
                                    VideoAds::INTERSTITIAL_RESULT result);
};
