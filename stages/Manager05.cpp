#include "stages/Manager05.h"

#include "engine/BtnManager.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "stages/St05_Input_02.h"

using namespace scene_ops;

namespace {

constexpr const char* kGlasses = "item_glasses_01";
constexpr const char* kWig = "item_wig_01";
constexpr const char* kPouch = "item_pouch_01";
constexpr const char* kFoundation = "item_foundation_01";
constexpr const char* kGlass = "item_glass_01";
constexpr int kShop = 4;

}  // namespace

// ---- start ----

mw::Routine Manager05::StartSequence() {
  co_await GameManager::StartSequence();
  ShowIntro();
}

void Manager05::LocationEvent(int screen_num) {
  GameManager::LocationEvent(screen_num);
  // Runs on the first arrival at the shop only. first_cloth goes from 0 to 1 before the routine
  // starts, so coming back later does not ring the bell again.
  if (screen_num == kShop && first_cloth == 0) {
    first_cloth = 1;
    StartRoutine("Event_01", DoorBellEvent());
  }
}

// ---- taps ----

void Manager05::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  GameManager::Gimmic(obj3d, obj2d);
  if (!obj3d) return;
  const std::string& name = obj3d->name;
  if (name == "St05_Pouch_Close") {
    St05_Pouch_Open(kOpen, kWithSound);
  } else if (name == "St05_Items") {
    GetSt05Items();
  } else if (name == "St05_Foundation") {
    GetFoundation();
  } else if (name == "St05_Set_Glass") {
    UseGlass();
  } else if (name == "St05_Pouch") {
    GetPouch();
  } else if (name == "St05_Glass") {
    GetGlass();
  } else if (name == "St05_Input_02") {
    TextClose();
  }
}

void Manager05::TapBtnAction() {
  GameManager::TapBtnAction();
  const std::string word = TriggerWord();
  // The showcase text carries this word at the point where the player may act again.
  if (word == "block_off")
    ShowcaseHold(false);
  else
    MusicWord(word);
}

void Manager05::BackBtnAction() {
  GameManager::BackBtnAction();
  ShowWaysOut(true);
  if (clear_flg) StartStageClear();
  // The back closed the showcase's text: a hold its "block_off" never reached must not outlive it.
  if (showcase_hold) ShowcaseHold(false);
  // Once its code has undone the zip the pouch stays open on the next look, the foundation in view:
  // zipped again it told the player there was nothing left to take.
  const bool unlocked = st05_input_obj_02 && !st05_input_obj_02->activeSelf();
  if (PairOpen(st05_up_pouch_open) && !unlocked) St05_Pouch_Open(kShut, kSilent);
  if (get_item_event == 3) {
    ItemAllGet();
  } else if (clear_event_flg == 1) {
    // Counted on at once, so a second back before the event has hidden the buttons starts nothing.
    clear_event_flg = 2;
    StartRoutine("ClearEvent", ClearEvent());
  }
  if (first_cloth == 1) first_cloth = 2;  // the common handling has given the item box back
}

// ---- panels ----

void Manager05::InputAction(int num) {
  StartRoutine("PushBtn", PushBtn(num));
}

mw::Routine Manager05::PushBtn(int num) {
  // The digit is passed on after the button's push has finished. num is the pressed button here,
  // whereas in InputClear it tells which panel was solved.
  co_await PushButton(st05_input_btns, num, "st_switch_02");
  if (st05_input_02) st05_input_02->TenkeyInput(num);
}

void Manager05::InputClear(int num) {
  if (num == 1)
    StartRoutine("OpenLockShowCase", OpenLockShowCase());
  else if (num == 2)
    StartRoutine("OpenLockPouch", OpenLockPouch());
}

void Manager05::InputFaild() {
  TextShow("Common_01", 4);
}

mw::Routine Manager05::OpenLockShowCase() {
  co_await EventSound("st_unlock_01", 1);
  ShowStoryText("Stage", 4);
  SetActive(st05_input_obj_01, false);
  // From now on the frosted cover opens the showcase like any other piece of furniture.
  if (up_screen) SetCollider(Element(up_screen->sc04_showcase_open, 1), true);
  // Lasts until the text reaches "block_off" or the player goes back, whichever comes first.
  ShowcaseHold(true);
}

// The blocker and the top limiter are switched together, and showcase_hold remembers it so that a
// back can tell whether there is anything to release.
void Manager05::ShowcaseHold(bool on) {
  showcase_hold = on;
  if (up_screen) SetActive(up_screen->blocker, on);
  if (btn) btn->top_limiter = on;
}

// ---- items ----

void Manager05::GetSt05Items() {
  // The glasses and the wig are taken in one go and count 2, the foundation counts 1. Either order
  // ends at 3: 2 then 3, or 1 then 3. Each must be added once for the sum to keep that meaning.
  get_item_event += 2;
  TakeItems(st05_items, {kGlasses, kWig}, "St05_SetItems", 0);
}

void Manager05::GetPouch() {
  TakeItem(st05_pouch, kPouch, 2);
}

void Manager05::GetFoundation() {
  get_item_event += 1;
  // The pouch is emptied first, so the foundation takes its slot and stays in hand.
  ItemUse(kPouch);
  TakeItem(st05_foundation, kFoundation, 4);
}

void Manager05::GetGlass() {
  // Several objects make up the glass, so they are hidden here and TakeItem gets none.
  SetActiveAll(st05_glass, false);
  TakeItem(nullptr, kGlass, 6);
}

void Manager05::UseGlass() {
  if (!ItemFits(kGlass)) {
    TextShow("Stage", 0);
    return;
  }
  Play("st_open_01");
  ItemUse(kGlass);
  SetSprite(st05_set_glass, true);
  SetCollider(st05_set_glass, false);
  TextShow("Stage", 2);
}

mw::Routine Manager05::OpenLockPouch() {
  co_await UnlockPiece("st_unlock_02", kPouch, st05_input_obj_02, Element(st05_up_pouch_open, 1));
  // The keypad is what held the zip: once it takes the code the pouch opens before the player's eyes,
  // rather than waiting for a second tap that nothing asks for.
  St05_Pouch_Open(true, true);
}

void Manager05::St05_Pouch_Open(bool open, bool sound) {
  if (sound) Play("st_zipper_01");
  // Works on the same pair that BackBtnAction asks about with PairOpen, so the pouch needs no open
  // flag of its own.
  ShowPair(st05_up_pouch_open, open);
}

// ---- clear ----

void Manager05::ItemAllGet() {
  if (btn) btn->top_limiter = true;  // the disguise is complete; the box stays shut to the end
  ShowStoryText("Clear", 0);
  // Moves past 3, so later backs go to the clear_event_flg branch instead of repeating this text.
  get_item_event = 4;
  clear_event_flg = 1;
}

mw::Routine Manager05::ClearEvent() {
  BeginClearStep();
  co_await ClearMoveTo(kShop);
  // behind the curtain: from here on he is drawn in his disguise, and wears what the box held for it
  if (ui && ui->chara && !st05_disguise.empty()) ui->chara->setting = st05_disguise;
  for (const char* worn : {kGlasses, kWig, kFoundation}) ItemUse(worn);
  ShowClearText(2);
  clear_event_flg = 3;
  clear_flg = true;
}

void Manager05::Register() {
  mw::TypeRegistry::Register<Manager05>("Manager05")
      .Base<GameManager>()
      .State("get_item_event", &Manager05::get_item_event)
      .State("first_cloth", &Manager05::first_cloth)
      .State("showcase_hold", &Manager05::showcase_hold)
      .Field("st05_items", &Manager05::st05_items)
      .Field("st05_disguise", &Manager05::st05_disguise)
      .Field("st05_pouch", &Manager05::st05_pouch)
      .Field("st05_foundation", &Manager05::st05_foundation)
      .Field("st05_glass", &Manager05::st05_glass)
      .Field("st05_set_glass", &Manager05::st05_set_glass)
      .Field("st05_up_pouch_open", &Manager05::st05_up_pouch_open)
      .Field("st05_input_obj_01", &Manager05::st05_input_obj_01)
      .Field("st05_input_obj_02", &Manager05::st05_input_obj_02)
      .Field("st05_input_02", &Manager05::st05_input_02)
      .Field("st05_input_btns", &Manager05::st05_input_btns)
      .Method("InputAction", &Manager05::InputAction)
      .Method("InputClear", &Manager05::InputClear)
      .Method("InputFaild", &Manager05::InputFaild)
      .Method("GetSt05Items", &Manager05::GetSt05Items)
      .Method("GetPouch", &Manager05::GetPouch)
      .Method("GetFoundation", &Manager05::GetFoundation)
      .Method("GetGlass", &Manager05::GetGlass)
      .Method("UseGlass", &Manager05::UseGlass);
}
