/*
 * Runs one stage as a chain of item trades. Gimmic picks a handler by the tapped object's name,
 * and the handler checks or swaps items, changes scene objects and shows a text. What has to wait
 * for the player to dismiss a text is left in get_candlestick, get_flyer and clear_event_flg,
 * which BackBtnAction reads and moves on. The bin's panel has its own path: InputAction starts the
 * button routine, st04_input compares the dials, and InputClear or InputFaild is the outcome. The
 * overrides run the GameManager version first, and the steps here build on what it has done.
 */
#include "stages/Manager04.h"

#include "engine/BtnManager.h"
#include "engine/ItemManager.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "stages/St04_Input.h"
#include "ui/UI_Text.h"

using namespace scene_ops;

namespace {

// One string serves as both the item's name in the box and its close-up's name: GetServant passes
// kServant to ItemGet and to UpscreenChange.
constexpr const char* kServant = "item_servant_01";
constexpr const char* kFlyer = "item_flyer_01";
constexpr const char* kCalendar = "item_calendar_01";
constexpr const char* kCandleStick = "item_candle_01";
constexpr const char* kCandle = "item_candle_02";
constexpr const char* kUmbrella = "item_umbrella_01";
constexpr const char* kTape = "item_tape_01";
constexpr const char* kTapedUmbrella = "item_umbrella_02";

}  // namespace

// ---- start ----

mw::Routine Manager04::StartSequence() {
  co_await GameManager::StartSequence();
  ShowIntro();
  // Stays set until GetServant clears it.
  item_text_hide = true;
}

// ---- taps ----

void Manager04::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  GameManager::Gimmic(obj3d, obj2d);
  // A tap without a 3D object ends with the common handling; the name below is read through this
  // pointer.
  if (!obj3d) return;
  const std::string& name = obj3d->name;
  if (name == "St04_Servant") {
    // This tap just opens the conversation. The Servant becomes an item later, when the text's
    // "get_servant" reaches TapBtnAction.
    HoldItemBox();
    UpscreenShow("TextUp", "upscreen");
    TextShow("Event_01", 0);
  } else if (name == "St04_Flyer") {
    UseServant();
  } else if (name == "St04_Calendar") {
    GetCalendar();
  } else if (name == "St04_CandleStick") {
    GetCandleStick();
  } else if (name == "St04_Umbrella") {
    GetUmbrella();
  } else if (name == "St04_Candle_01") {
    UseCandleStick(0);
  } else if (name == "St04_Candle_02") {
    UseCandleStick(2);
  } else if (name == "St04_Bath") {
    UseCandle();
  } else if (name == "St04_Tape") {
    GetTape();
  } else if (name == "Up_Umbrella_01") {
    // The name is that of the half on view, so the handler asks for the other one: the umbrella's
    // close-up needs the tape selected, and the tape's needs the umbrella.
    UseTape();
  } else if (name == "Up_Tape_01") {
    UseUmbrella();
  }
}

void Manager04::TapBtnAction() {
  GameManager::TapBtnAction();
  const std::string word = TriggerWord();
  if (MusicWord(word)) return;
  if (word == "get_servant") {
    StopMusic(2);
    PlayMusic("bgm_stage");
    GetServant();
  }
}

void Manager04::BackBtnAction() {
  GameManager::BackBtnAction();
  ShowWaysOut(true);
  // Tested before ClearEvent can run, so the back that brings up the clear text does not also act
  // on a flag raised by it.
  if (clear_flg) StartStageClear();
  if (clear_event_flg == 1) ClearEvent();
  // Lasts for one back: 1 becomes 2, and later backs leave the bin shut. GetUmbrella blocks on 0
  // alone, so the umbrella can be taken at either value.
  if (get_candlestick == 1) {
    // The common back handling has just shut the bin; it stays open so the umbrella can be reached.
    get_candlestick = 2;
    Sc03_Garbage_Open(kOpen, kSilent);
  }
  if (get_flyer == 1) get_flyer = 2;
}

// ---- the bin's panel ----

void Manager04::InputAction() {
  StartRoutine("PushOpenBtn", PushOpenBtn());
}

mw::Routine Manager04::PushOpenBtn() {
  // The dials are compared after the button's dip has finished, not at the moment of the tap.
  co_await PushOpenButton(st04_input_ok, "st_switch_02");
  if (st04_input) st04_input->ToggleCheck();
}

void Manager04::InputClear() {
  // the notice and the calendar gave the bin's code; once it is open they have nothing more to tell
  ItemUse(kFlyer);
  ItemUse(kCalendar);
  // Without an up_screen the lid is passed as null rather than read through a null pointer.
  StartRoutine("OpenGarbage", UnlockPiece("st_unlock_01", "Sc03_Garbage", st04_input_obj,
                                          up_screen ? Element(up_screen->sc03_garbage_open, 1) : nullptr));
}

void Manager04::InputFaild() {
  TextShow("Common_01", 4);
}

// ---- items ----

void Manager04::GetServant() {
  // Ends the silence set in StartSequence. No text is started here because the conversation that
  // gave the trigger word is still running.
  item_text_hide = false;
  SetActive(st04_servant, false);
  ItemGet(kServant, true);
  UpscreenChange(kServant);
}

void Manager04::UseServant() {
  if (ItemFits(kServant)) {
    // He is used up before GetFlyer adds the flyer, so the flyer arrives after he has gone.
    ItemUse(kServant);
    GetFlyer();
    return;
  }
  UpscreenShow("TextUp", "upscreen");
  TextShow("Stage", 0);
}

void Manager04::GetFlyer() {
  get_flyer = 1;
  HoldItemBox();
  TakeItem(st04_flyer, kFlyer, 4);
}

void Manager04::GetCalendar() {
  TakeItem(st04_calendar, kCalendar, 16);
}

void Manager04::GetCandleStick() {
  get_candlestick = 1;
  SetActive(st04_candlestick, false);
  SetCollider(st04_umbrella, true);
  ItemGet(kCandleStick, true);
  // The open view is closed first, then the bin goes up as "upscreen" and the candlestick as
  // "item", so the bin's view is shown along with the new item's.
  UpscreenClose();
  UpscreenShow("Sc03_Garbage", "upscreen");
  UpscreenShow(kCandleStick, "item");
  TextShow("Item", 8);
}

void Manager04::GetUmbrella() {
  if (get_candlestick == 0) {
    TextShow("Stage", 8);  // the candlestick still lies on top of it
    return;
  }
  TakeItem(st04_umbrella, kUmbrella, 10);
}

void Manager04::UseCandleStick(int num) {
  if (!ItemFits(kCandleStick)) {
    TextShow("Stage", 2);
    return;
  }
  // There is one candlestick: once a candle is in it, neither place has anything more to give.
  SetCollider(Element(st04_candle, 1), false);
  SetCollider(Element(st04_candle, 3), false);
  // `num` is the picture and `num + 1` its tap target. With num 0, entries 0 and 1 are hidden
  // while the colliders of 1 and 3 are off, so the other candle's picture, entry 2, stays in view
  // but its place no longer answers.
  SetActive(Element(st04_candle, num), false);
  SetActive(Element(st04_candle, num + 1), false);
  ItemUse(kCandleStick);
  GetCandle();
}

void Manager04::GetCandle() {
  ItemGet(kCandle, true);
  UpscreenChange(kCandle);
  TextShow("Item", 12);
}

void Manager04::UseCandle() {
  // Shown before the item is checked, because both outcomes put a text on this backdrop.
  UpscreenShow("TextUp", "upscreen");
  if (!ItemFits(kCandle)) {
    TextShow("Common_02", 4);
    return;
  }
  ItemUse(kCandle);
  HoldItemBox();
  SetSprite(st04_bath, true);
  // The bath has done its part; with its collider off, a further tap cannot run this step again
  // and the tape is what is left to take.
  SetCollider(st04_bath, false);
  SetActive(st04_tape, true);
  TextShow("Stage", 4);
}

void Manager04::GetTape() {
  SetActive(st04_tape, false);
  ItemGet(kTape, true);
  UpscreenChange(kTape);
  TextShow("Item", 14);
}

void Manager04::UseTape() {
  MendUmbrella(kTape);
}

void Manager04::UseUmbrella() {
  MendUmbrella(kUmbrella);
}

// Does nothing, without a remark, unless `other_half` is the selected item. The half on view is
// not checked, yet both are used up: with the tape's close-up open and the umbrella selected,
// UseUmbrella passes kUmbrella and both items go.
void Manager04::MendUmbrella(const char* other_half) {
  if (!ItemSelected(other_half)) return;
  ItemUse(kUmbrella);
  ItemUse(kTape);
  GetUmbrella2();
}

void Manager04::GetUmbrella2() {
  SetActive(st04_bath, false);
  HoldItemBox();
  ItemGet(kTapedUmbrella, true);
  UpscreenChange(kTapedUmbrella);
  TextShow("Item", 18);
  // Arms the next back: BackBtnAction finds 1 and calls ClearEvent, which sets 2 so that the clear
  // text is not started twice.
  clear_event_flg = 1;
}

// ---- clear ----

void Manager04::ClearEvent() {
  ShowClearNow(true);
  clear_event_flg = 2;
}

void Manager04::Register() {
  // Progress flags go in as State, scene references as Field and handlers as Method. PushOpenBtn,
  // ClearEvent and MendUmbrella are left out, being private and called from inside the class.
  mw::TypeRegistry::Register<Manager04>("Manager04")
      .Base<GameManager>()
      .State("get_candlestick", &Manager04::get_candlestick)
      .State("get_flyer", &Manager04::get_flyer)
      .Field("st04_calendar", &Manager04::st04_calendar)
      .Field("st04_servant", &Manager04::st04_servant)
      .Field("st04_flyer", &Manager04::st04_flyer)
      .Field("st04_candlestick", &Manager04::st04_candlestick)
      .Field("st04_umbrella", &Manager04::st04_umbrella)
      .Field("st04_tape", &Manager04::st04_tape)
      .Field("st04_candle", &Manager04::st04_candle)
      .Field("st04_bath", &Manager04::st04_bath)
      .Field("st04_input_obj", &Manager04::st04_input_obj)
      .Field("st04_input", &Manager04::st04_input)
      .Field("st04_input_ok", &Manager04::st04_input_ok)
      .Method("InputAction", &Manager04::InputAction)
      .Method("InputClear", &Manager04::InputClear)
      .Method("InputFaild", &Manager04::InputFaild)
      .Method("GetServant", &Manager04::GetServant)
      .Method("UseServant", &Manager04::UseServant)
      .Method("GetFlyer", &Manager04::GetFlyer)
      .Method("GetCalendar", &Manager04::GetCalendar)
      .Method("GetCandleStick", &Manager04::GetCandleStick)
      .Method("GetUmbrella", &Manager04::GetUmbrella)
      .Method("UseCandleStick", &Manager04::UseCandleStick)
      .Method("GetCandle", &Manager04::GetCandle)
      .Method("UseCandle", &Manager04::UseCandle)
      .Method("GetTape", &Manager04::GetTape)
      .Method("UseTape", &Manager04::UseTape)
      .Method("UseUmbrella", &Manager04::UseUmbrella)
      .Method("GetUmbrella2", &Manager04::GetUmbrella2);
}
