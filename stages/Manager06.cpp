/*
 * Runs a stage built around choosing an outfit and having it photographed. The board's answer
 * reaches InputClear, and ChangeCloth redraws the hero's portraits and leaves the result in
 * picture_flg. The next arrival in the studio uses that flag up in LocationEvent: 1 leads to the
 * clear event, 2 to OldCoordinate, which brings the board back for another try. The first arrival
 * also starts a greeting, and a photo due on the same visit waits for it. Leaving the board
 * without a choice restores the portraits saved in dress_at_board_.
 */
#include "stages/Manager06.h"

#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/SelectCharacter.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "stages/St06_Input_02.h"
#include "ui/UI_Character.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

using namespace scene_ops;

namespace {

constexpr const char* kButterfly = "item_butterfly_01";
constexpr const char* kParts = "item_parts_01";
constexpr int kStudio = 5;

// The hero's portrait entries. The happy one has a picture of its own while choosing; every other mood
// shares the plain one, so he never shows up in his old clothes halfway through a conversation.
bool IsHero(SelectCharacter tag) {
  switch (tag) {
    case SelectCharacter::Morwick:
    case SelectCharacter::Morwick_01:
    case SelectCharacter::Morwick_02:
    case SelectCharacter::Morwick_03:
    case SelectCharacter::Morwick_04:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- start ----

mw::Routine Manager06::StartSequence() {
  co_await GameManager::StartSequence();
  ShowIntro();
}

// ---- taps ----

void Manager06::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  GameManager::Gimmic(obj3d, obj2d);
  if (!obj3d) return;
  const std::string& name = obj3d->name;
  if (name == "St06_butterfly") {
    GetButterfly();
  } else if (name == "St06_Parts") {
    Event_02();
  } else if (name == "St06_InputShow") {
    InputShow();
  } else if (name == "Sc00_Portrait") {
    // The remark is available from Event_02, which sets 1, until OldCoordinate sets 2.
    if (watch_picture == 1) TextShow("Stage", 6);
  }
}

void Manager06::TapBtnAction() {
  GameManager::TapBtnAction();
  const std::string word = TriggerWord();
  if (word == "change_screen") {
    UpscreenChange("TextUp");
  } else if (word == "shutter") {
    // Without a current audio player the whole step is skipped, the flash included.
    if (!mw::AudioItemPlayer::Current()) return;
    StopStageMusic();
    SetActive(st06_flash, true);
    Play("st_shutter_01");
  } else if (word == "bgm_event") {
    // This is the one music word passed on here; stopping the music belongs to "shutter" above.
    MusicWord(word);
  }
}

void Manager06::BackBtnAction() {
  GameManager::BackBtnAction();
  ShowWaysOut(true);
  // Follows GetParts: the back that dismisses the item's text starts the Photographer's. Event_02
  // sets 2, so this happens once.
  if (get_parts == 1) Event_02();
  // 1 means the board is open with nothing chosen. InputClear sets 2 as soon as an outfit is
  // accepted, so a back during the change does not undo it.
  if (choice_cloth == 1) {
    // Left the board without trying anything on: he is back in what he wore before.
    choice_cloth = 0;
    UndressHero();
    if (ui && ui->tool) SetActive(ui->tool->top.obj, true);
    SetActive(st06_input_obj_02, false);
  }
  if (clear_flg) StartStageClear();
}

void Manager06::LocationEvent(int screen_num) {
  GameManager::LocationEvent(screen_num);
  if (screen_num != kStudio) return;
  if (!first_photo) {
    first_photo = true;
    // The handle is kept so that GreetingPending also covers the time before the greeting's text
    // is up.
    greeting_ = StartRoutine("Event_01", Event_01());
  }
  // An outfit chosen before the first visit waits for the greeting to be read, so the photo's text
  // never takes the window from the greeting's.
  if (picture_flg == 2) {
    // Used up before the routine starts, so coming back to the studio cannot start it again. The
    // other branch does the same with 3.
    picture_flg = 0;
    if (GreetingPending())
      StartRoutine("AfterGreeting", AfterGreeting(false));
    else
      StartRoutine("OldCoordinate", OldCoordinate());
  } else if (picture_flg == 1) {
    picture_flg = 3;
    if (GreetingPending())
      StartRoutine("AfterGreeting", AfterGreeting(true));
    else
      StartRoutine("ClearEvent", ClearEvent());
  }
}

// ---- items ----

void Manager06::GetButterfly() {
  TakeItem(st06_butterfly, kButterfly, 0);
}

void Manager06::GetParts() {
  get_parts = 1;
  TakeItem(st06_parts, kParts, 2);
}

// Reached with get_parts at 0 by tapping the part in the scene, or at 1 by the back after
// GetParts. Either way the part leaves the scene, and st06_inputshow, the way to the board,
// appears.
void Manager06::Event_02() {
  // the bulb goes to the Photographer with its text: taken as an item, it leaves the box
  if (get_parts == 1) ItemUse(kParts);
  get_parts = 2;
  watch_picture = 1;
  SetActive(st06_parts, false);
  SetActive(st06_inputshow, true);
  UpscreenClose();
  UpscreenShow(kParts, "upscreen");
  TextShow("Event_02", 0);
}

// ---- the outfit board ----

void Manager06::InputShow() {
  // The portraits must be saved before DressHero overwrites them. They are kept by order alone: if
  // the hero's entries are 0 and 3 in the table, the list holds those two sprites in that order.
  dress_at_board_.clear();
  if (ui && ui->chara)
    for (const UI_Character::Character& entry : ui->chara->setting)
      if (IsHero(entry.tag)) dress_at_board_.push_back(entry.sprite);
  DressHero(ClothPicture(2), ClothPicture(3));
  choice_cloth = 1;
  if (ui && ui->tool) SetActive(ui->tool->top.obj, false);
  SetActive(st06_input_obj_02, true);
  TextShow("Stage", 0);
}

void Manager06::DressHero(const std::string& plain, const std::string& happy) {
  if (!ui || !ui->chara) return;
  for (UI_Character::Character& entry : ui->chara->setting) {
    if (!IsHero(entry.tag)) continue;
    // Morwick_01 is the happy entry. An empty picture leaves the sprite as it is.
    const std::string& picture = entry.tag == SelectCharacter::Morwick_01 ? happy : plain;
    if (!picture.empty()) entry.sprite = picture;
  }
}

void Manager06::UndressHero() {
  if (!ui || !ui->chara) return;
  // Walks the table in the same order as InputShow did, so the order of the hero's entries must
  // not change in between. With fewer saved sprites than entries, the rest stay untouched.
  size_t next = 0;
  for (UI_Character::Character& entry : ui->chara->setting)
    if (IsHero(entry.tag) && next < dress_at_board_.size()) entry.sprite = dress_at_board_[next++];
}

// An index past the end gives an empty string, which DressHero takes as no change, so a short
// picture list does no harm to the portraits.
std::string Manager06::ClothPicture(size_t index) const {
  return index < st06_cloth_ui.size() ? st06_cloth_ui[index] : std::string();
}

void Manager06::InputAction() {
  StartRoutine("PushOpenBtn", PushOpenBtn());
}

mw::Routine Manager06::PushOpenBtn() {
  co_await PushOpenButton(st06_input_ok, "btn_tap");
  if (st06_input_02) st06_input_02->ToggleCheck();
}

// Serves two panels: 1 unlocks the toolbox, 2 and 3 are outfits from the board. Other numbers are
// ignored.
void Manager06::InputClear(int num) {
  if (num == 1) {
    StartRoutine("OpenLockToolbox",
                 UnlockPiece("st_unlock_02", "Sc05_Toolbox", st06_input_obj_01,
                             up_screen ? Element(up_screen->sc05_toolbox_open, 1) : nullptr));
  } else if (num == 2 || num == 3) {
    choice_cloth = 2;
    StartRoutine("ChangeCloth", ChangeCloth(num));
  }
}

void Manager06::InputFaild() {
  TextShow("Stage", 2);
}

mw::Routine Manager06::ChangeCloth(int num) {
  // 2 is the suit: flag 1, clothes 0 and 1, picture 0. 3 is the other outfit: flag 2, clothes 2
  // and 3, picture 1.
  const bool suit = num == 2;
  picture_flg = suit ? 1 : 2;
  const size_t first = suit ? 0 : 2;
  for (size_t i = first; i < first + 2 && i < st06_cloth_obj.size(); ++i) SetActive(st06_cloth_obj[i], false);
  const std::string picture = ClothPicture(suit ? 0 : 1);
  DressHero(picture, picture);
  // the tailcoat is worn with the Coordinator's dotted bow tie, as its portrait shows
  if (suit) ItemUse(kButterfly);

  // The board stays up until this wait is over; then the toolbar returns and st06_inputshow goes,
  // so the board cannot be reopened unless OldCoordinate shows it again.
  co_await EventSound("st_equip_01", 2);
  TextShow("Stage", 4);
  if (ui && ui->tool) SetActive(ui->tool->top.obj, true);
  SetActive(st06_input_obj_02, false);
  SetActive(st06_inputshow, false);
}

// ---- the studio ----

mw::Routine Manager06::Event_01() {
  co_await EventSound("st_bell_01", 1);
  ShowStoryText("Event_01", 0);
}

bool Manager06::GreetingPending() const {
  // True while the greeting's text is the current event or its routine is still running. The first
  // test alone would miss the bell, which comes before the text.
  const bool shown = ui && ui->text && ui->text->now_event && ui->text->now_event->event_name == "Event_01";
  return shown || greeting_.IsRunning();
}

mw::Routine Manager06::AfterGreeting(bool clear_photo) {
  // The photo then runs inside this routine, so one StartRoutine covers both the wait and the
  // event.
  co_await mw::WaitUntil{[this] { return !GreetingPending(); }};
  if (clear_photo)
    co_await ClearEvent();
  else
    co_await OldCoordinate();
}

mw::Routine Manager06::OldCoordinate() {
  EventMode(true);
  co_await mw::WaitSeconds{1};
  EventMode(false);
  ShowStoryText("Event_03", 0);
  watch_picture = 2;
  // Resets the panel so the second try does not begin with the first answer; below, the clothes
  // hidden by ChangeCloth, entries 2 and 3, return.
  if (st06_input_02) st06_input_02->TenkeyReset();
  SetActive(st06_inputshow, true);
  for (size_t i = 2; i < 4 && i < st06_cloth_obj.size(); ++i) SetActive(st06_cloth_obj[i], true);
}

mw::Routine Manager06::ClearEvent() {
  BeginClearStep();
  co_await mw::WaitSeconds{1};
  UpscreenClose();
  ShowClearText(0);
  // Set after the pause and the text, so a back pressed during the one-second wait does not yet
  // start the stage clear.
  clear_flg = true;
}

void Manager06::Register() {
  // dress_at_board_ is listed as State beside the flags, since a back from the board depends on
  // it. The routine handle greeting_ is not listed.
  mw::TypeRegistry::Register<Manager06>("Manager06")
      .Base<GameManager>()
      .State("first_photo", &Manager06::first_photo)
      .State("get_parts", &Manager06::get_parts)
      .State("choice_cloth", &Manager06::choice_cloth)
      .State("picture_flg", &Manager06::picture_flg)
      .State("watch_picture", &Manager06::watch_picture)
      .State("dress_at_board", &Manager06::dress_at_board_)
      .Field("st06_butterfly", &Manager06::st06_butterfly)
      .Field("st06_parts", &Manager06::st06_parts)
      .Field("st06_cloth_obj", &Manager06::st06_cloth_obj)
      .Field("st06_cloth_ui", &Manager06::st06_cloth_ui)
      .Field("st06_inputshow", &Manager06::st06_inputshow)
      .Field("st06_input_obj_01", &Manager06::st06_input_obj_01)
      .Field("st06_input_obj_02", &Manager06::st06_input_obj_02)
      .Field("st06_input_02", &Manager06::st06_input_02)
      .Field("st06_input_ok", &Manager06::st06_input_ok)
      .Field("st06_flash", &Manager06::st06_flash)
      .Method("InputAction", &Manager06::InputAction)
      .Method("InputClear", &Manager06::InputClear)
      .Method("InputFaild", &Manager06::InputFaild)
      .Method("GetButterfly", &Manager06::GetButterfly)
      .Method("GetParts", &Manager06::GetParts);
}
