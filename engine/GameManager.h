#pragma once
// The base of every adventure scene's script (stages, test stage, ending, title, stage select): the
// start sequence, the tap dispatch into the overridable Gimmic, location moves with the locks the
// stage's house sets (StageHouse), the house's furniture that stands in every stage, its remarks, the
// hooks of the tap and back buttons, the hint-text loading, the toolbar fade and the stage clear; and the
// steps the stage scripts share (intro, first back, music trigger words, event sounds, the shops' door bell,
// panel unlocks, clear steps, pick-ups, panel presses and the presses that leave a scene), so that each
// stage script holds only its puzzle chain.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}
namespace EscapeSystem {
class HintTextDL;
}
class StageProgress;

class GameManager : public GameEngine {
 public:
  bool intro_flg = false;       // the intro text has been closed once (scripts then show the ways out)
  bool clear_flg = false;       // the final text is up: the next back press starts StageClear
  int32_t clear_event_flg = 0;  // step of the stage's final event (1 = start it on the next back press)
  std::string hint_dl;          // hint 1 of this stage, as loaded by HintTextInit
  std::string answer_dl;        // the answer
  std::string hint2_dl;         // hint 2
  bool talk_flg = false;        // kept for the stage scripts
  bool gimmic_limiter = false;  // while set the base Gimmic ignores taps (debounce after a 3D tap)
  int32_t start_location = 0;   // location 0..7 shown first; scene setting

  // Scene start: runs StartSequence as the routine "Start".
  void Start() override;
  // Every frame: the tap dispatch (a 2D collider under the press wins over a 3D hit; at most one Gimmic
  // call per press), then StageUpdate.
  void Update() override;

  // Called by the tap button after the text has advanced; the base clears the trigger word when the tap
  // only completed an entry. Subclasses call the base first, then read TriggerWord().
  virtual void TapBtnAction();
  // Called by the back and close buttons: closes the common text (or the "TextUp" backdrop) and every
  // open piece of furniture, and releases an item box held by HoldItemBox. Subclasses call the base
  // first, then run their deferred steps.
  virtual void BackBtnAction();
  // Called after every location move; the base sets the "BGS" volume for the town (0.5) and the central
  // room (0.3).
  virtual void LocationEvent(int screen_num);

  // "left", "right", "center" or a location number as text; moves (or opens the lock upscreen of the
  // bathroom), then runs LocationEvent, the location label and the move buttons. Text that is none of
  // these forms moves nothing and runs no hook.
  void LocationMove(const std::string& move);
  // Routine: the common stage clear — toolbars and music fade, the clear is recorded and sent, the clear
  // panel shows.
  mw::Routine StageClear();
  // Starts StageClear on this object.
  void StartStageClear();

  // The flags of the furniture's open operations, named at the call: Sc00_ShoeBox_Open_02(kOpen, kSilent).
  static constexpr bool kOpen = true, kShut = false;
  static constexpr bool kWithSound = true, kSilent = false;

  // Furniture: each open operation plays the piece's open sound when `sound` and shows the open state
  // (`open`) or the closed one; each lock operation opens the piece when the stage's house has it
  // unlocked (StageHouse), else plays the lock sound and shows "Common_01" entry 0. The shoe box's
  // drawers exclude each other.
  void Sc00_ShoeBox_Open_01(bool open, bool sound);
  void Sc00_ShoeBox_Open_02(bool open, bool sound);
  void Sc00_ShoeBox_Lock_01();
  void Sc01_Shelf_Open_01(bool open, bool sound);
  void Sc01_Shelf_Lock_01();
  void Sc01_Shelf_Open_02(bool open, bool sound);
  void Sc03_Garbage_Open(bool open, bool sound);
  void Sc03_Garbage_Lock();
  void Sc04_ShowCase_Open(bool open, bool sound);  // switches only the closed cover
  void Sc04_ShowCase_Lock();
  void Sc05_Toolbox_Open(bool open, bool sound);
  void Sc05_Toolbox_Lock();
  void Sc07_Coffin_Open(bool open, bool sound);
  void Sc07_Coffin_Lock();  // silent when locked

  // Closes a common text: the "TextUp" backdrop closes every upscreen, anything else only the text.
  void CommonText(const std::string& obj_name);

  // The scene `scene_name` loads behind the cover fading in over `fade_time` (at once without a cover).
  void MoveSceneBehindFade(const std::string& scene_name, float fade_time);

  // Application paused or resumed (only with advertising on): pauses all audio; resumes it except in
  // the test stage.
  void OnApplicationPause(bool paused) override;

  static void Register();

  // The player changed the language: the open text and the hint window show it in the new one.
  void LanguageRedraw();

 protected:
  // The start routine (subclasses override it and as a rule await the base first): managers
  // initialised, first location, 1 s, hint texts, opening_music (with the rain where the stage's house has
  // it), scene fade-in (2 s), toolbars in (0.5 s), buttons and screen released.
  virtual mw::Routine StartSequence();
  // The start routine of a stage continued from the title: managers initialised as for a new start, the
  // record put back by `progress` in the first frame, the hint texts loading, a short fade-in, the banner.
  mw::Routine ResumeSequence(StageProgress* progress);
  // The music StartSequence starts; a stage with music of its own sets it before the start.
  std::string opening_music = "bgm_stage";
  // Once every frame after the tap dispatch; empty here.
  virtual void StageUpdate();
  // Every frame: the bathroom's chain and the church's padlock are drawn on their doors while locked.
  void ShowLockMarks();
  // A tap on a scene object: exactly one of the two is given. The base opens upscreens named like the
  // tapped 3D object and handles doors, common texts and furniture (unless gimmic_limiter); it ignores
  // 2D objects. Subclasses call the base first, then handle their own names.
  virtual void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d);

  // The first step of every start routine: panels, item box, locations and upscreens initialised, the
  // location blocker on, the start location shown.
  void InitManagers();
  // An empty hook some start routines call.
  void InitStage();
  // Routine: waits one frame.
  mw::Routine AdsInit();
  // Routine: loads "hint01", "answer" and "hint02" for stage `num` into hint_dl, answer_dl, hint2_dl and
  // hands them to the hint window ("None" for what is missing).
  mw::Routine HintTextInit(int num);
  // Routine: loads `file` into *out (the entry `key` of stage `num`); in Japanese, then the same entry of
  // `file`.ja, keeping the English one where the Japanese file has none.
  mw::Routine HintTextLoad(EscapeSystem::HintTextDL* loader, int num, std::string file, std::string key,
                           std::string* out);
  // Routine, mode "in": locks every button, shows both toolbars and fades them in over `fade_time`, then
  // releases the buttons and the screen.
  mw::Routine ToolbarFade(std::string mode, float fade_time);
  // Routine: gimmic_limiter for 0.05 s.
  mw::Routine GimmicLimiter();

  // The end of every stage opening: the banner (not on an iOS tablet) and the intro text.
  void ShowIntro();
  // Whether the item box's current state holds `item_name` (selected or zoomed).
  bool ItemSelected(const std::string& item_name) const;
  // The same test where the stage wants `item_name` for what was tapped: when another item is in hand
  // instead, that item is refused with a buzz.
  bool ItemFits(const std::string& item_name);
  // The common pick-up: hides `shown` (the object lying in the scene, if any), puts `item_name` into
  // the box selected, replaces every close-up by the item's own and shows "Item" from `entry`.
  void TakeItem(mw::GameObject* shown, const std::string& item_name, int entry);
  // A pick-up of several items at once: hides `shown` (if any), puts every one of `item_names` into the
  // box selected (in that order), replaces every close-up by the shared one `closeup` and shows "Item"
  // from `entry`.
  void TakeItems(mw::GameObject* shown, const std::vector<std::string>& item_names,
                 const std::string& closeup, int entry);
  // A press that leaves the scene: the tap sound, the music fading out over `music_fade`, the scene
  // `scene_name` behind the cover fading in over `fade_time`, and the system buttons locked for the press.
  // The caller refuses the press first while the system buttons are locked.
  void LeaveByTap(const std::string& scene_name, float music_fade, float fade_time);
  // The trigger word of the text entry now beginning (what TapBtnAction overrides read after the base),
  // "" without a text window.
  std::string TriggerWord() const;
  // The trigger words about the music that the stages' texts share: "bgm_stop" stops the stage music and
  // the rain, "bgm_event" starts the event music. Returns whether `word` was one of them.
  bool MusicWord(const std::string& word);
  // Stops the music and the rain at once (nothing without an audio player).
  void StopStageMusic();
  // Brings the stage music and the rain back after StopStageMusic (nothing without an audio player).
  void ResumeStageMusic();
  // The first back of a stage (the intro closed): sets intro_flg and shows the move to the town, with
  // `church` also the one to the church; once intro_flg is set it does nothing.
  void ShowWaysOut(bool church);
  // Routine: `sound` under event mode (toolbars and taps away) for `seconds`, then event mode off.
  mw::Routine EventSound(std::string sound, double seconds);
  // Closes every close-up and shows `event_name` from `entry` over the TextUp backdrop alone.
  void ShowStoryText(const std::string& event_name, int entry);
  // Routine: the door bell of a shop on its first visit — "st_bell_01" under event mode for 1 s, then
  // "Event_01" from entry 0 over the TextUp backdrop alone, with the item box held until the next back so
  // that nothing is tried before the place has been looked over.
  mw::Routine DoorBellEvent();
  // Routine: a stage's panel solved — `sound` under event mode for 1 s, then the close-up `upscreen` alone
  // with "Common_01" entry 2; the panel `panel` hides and `closed` (the piece's closed state) is tappable
  // from now on, so the piece opens like any other furniture.
  mw::Routine UnlockPiece(std::string sound, std::string upscreen, mw::GameObject* panel,
                          mw::GameObject* closed);
  // The start of a step of a stage's clear event: event mode, the banner hidden and kept hidden from
  // now on (ads_limiter).
  void BeginClearStep();
  // Routine inside a clear step: the cover fades in over 1 s, location `screen_num` is shown behind it,
  // and after 1 s the cover fades out over 1 s.
  mw::Routine ClearMoveTo(int screen_num);
  // The end of a clear step: only the bottom toolbar comes back (the item box stays shut to the end), the
  // taps are released, and `event_name` ("Clear" unless given) shows from `entry` over TextUp (on what is
  // open; close it first to have the backdrop alone).
  void ShowClearText(int entry, const std::string& event_name = "Clear");
  // A clear with no event of its own: the top toolbar goes (the item box stays shut to the end), the
  // banner is hidden and kept hidden (ads_limiter), "Clear" shows from entry 0, over the TextUp backdrop
  // when `backdrop` or else on what is open, and the next back starts the stage clear (clear_flg).
  void ShowClearNow(bool backdrop);
  // Locks the item box until the next back: while a text of several entries runs, a tap on the box would
  // put an item's description over it and cut the story (and a trigger word still to come) short.
  void HoldItemBox();
  // Routine: one press of panel button `num` of `buttons` — `sound`, every button's collider off and
  // button `num` dimmed for 0.1 s, then all restored. The caller passes the press on afterwards.
  mw::Routine PushButton(std::vector<mw::GameObject*> buttons, int num, std::string sound);
  // Routine: one press of a panel's open button `ok` — `sound`, its collider off and dimmed for 0.1 s,
  // then restored. The caller runs the panel's check afterwards.
  mw::Routine PushOpenButton(mw::GameObject* ok, std::string sound);

 private:
  // The base's handling of a tapped 3D object, each returning whether `name` was its own: the doors (the
  // church's only when the stage or a script has unlocked it), the furniture's open and closed states,
  // and the remarks of the stage's house.
  bool TapDoor(const std::string& name);
  bool TapFurniture(const std::string& name);
  bool TapRemark(const std::string& name);
  // A lock operation's first step: locked, it plays `lock_sound` (none when empty) and shows "Common_01"
  // entry 0 and returns true; unlocked, it closes the text and returns false so the piece opens.
  bool SaysLocked(bool unlocked, const std::string& lock_sound);

  bool item_box_held_ = false;  // HoldItemBox is in force until the next back
};
