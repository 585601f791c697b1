/*
 * Runs the last stage from the studio's parcel to the loading of the ending. Gimmic sends each
 * tapped 3D object to its handler by name; the keypad and the candles collect their numbers
 * through InputAction and InputAction2, and their verdict comes back through InputClear or
 * InputFaild. The studio visit and the water only raise event_flg and clear_event_flg to 1, and
 * BackBtnAction carries out what they stand for. Scenes that need pauses are routines, and the
 * trigger word "go_ending" starts the last of them, GoEnding.
 */
#include "stages/Manager08.h"

#include "engine/BtnManager.h"
#include "engine/ClearManager.h"
#include "engine/ItemManager.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/TweenAlpha.h"
#include "stages/St08_Input_01.h"
#include "stages/St08_Input_02.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

using namespace scene_ops;

namespace {

constexpr const char* kWrapping = "item_wrapping_01";
constexpr const char* kBox = "item_box_02";
constexpr const char* kPhoto = "item_photo_01";
constexpr const char* kMagnifying = "item_magnifying_01";
constexpr const char* kHandle = "item_handle_01";
constexpr const char* kTool = "item_tool_01";
constexpr const char* kMatch = "item_match_01";
constexpr const char* kWater = "item_water_01";

constexpr int kPhotoStudio = 5;
// Both panels report to the same InputClear and InputFaild, and these numbers tell them apart.
constexpr int kBoxPanel = 1;
constexpr int kCandlePanel = 2;

}  // namespace

// ---- start ----

Manager08::Manager08() {
  opening_music = "bgm_end";  // the stage opens to the ending's music; the first back starts the stage's
}

mw::Routine Manager08::StartSequence() {
  co_await GameManager::StartSequence();
  ShowIntro();
}

void Manager08::LocationEvent(int screen_num) {
  GameManager::LocationEvent(screen_num);
  // The flag leaves 0 on the first visit, so a later visit finds 1 or 2 and the bell stays silent.
  if (screen_num == kPhotoStudio && event_flg == 0) {
    event_flg = 1;
    StartRoutine("Event_01", DoorBellEvent());  // the parcel comes at the next back
  }
}

// ---- taps ----

void Manager08::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  GameManager::Gimmic(obj3d, obj2d);
  if (!obj3d) return;
  const std::string& name = obj3d->name;
  if (name == "St08_Handle") {
    GetHandle();
  } else if (name == "St08_Magnifying") {
    GetMagnifying();
  } else if (name == "St08_Pile_01") {
    UseTool(0);
  } else if (name == "St08_Pile_02") {
    UseTool(1);
  } else if (name == "St08_Pile_03") {
    UseTool(2);
  } else if (name == "St08_Water") {
    GetWater();
  } else if (name == "St08_Input_01") {
    TextClose();
  } else if (name == "Up_Box_Open") {
    // As the name gives the state on show, a tap on the open box shuts it.
    St07_Strage_Open(kShut, kWithSound);
  } else if (name == "Up_Box_Close") {
    TextClose();
    St07_Strage_Open(kOpen, kWithSound);
  } else if (name == "St08_Stairs") {
    Play("btn_move");
    LocationMove("7");
  } else if (name == "St08_Match") {
    GetMatch();
  } else if (name == "St08_Up_Hole") {
    UseHandle();
  } else if (name == "Up_Wrapping_01") {
    GetSetItems();
  } else if (name == "St08_Set_Handle") {
    UseCarpetItems();
  } else if (name == "St08_Tool") {
    GetTool();
  }
}

void Manager08::TapBtnAction() {
  GameManager::TapBtnAction();
  const std::string word = TriggerWord();
  // A word that MusicWord has dealt with needs nothing more from this stage.
  if (MusicWord(word)) return;
  if (word == "go_ending" && !going_ending) {
    // The word may come round again while the white fade runs; the way out is taken once.
    going_ending = true;
    StartRoutine("GoEnding", GoEnding());
  }
}

void Manager08::BackBtnAction() {
  GameManager::BackBtnAction();  // gives back the item box the studio's text held
  if (!intro_flg) {
    ShowWaysOut(true);
    // The old music has to be stopped first; the other way round, the stop would hit the music
    // just started.
    StopMusic(2);
    PlayMusic("bgm_stage");
  }
  if (event_flg == 1) {
    event_flg = 2;
    GetWrapping();
  }
  // Half-entered codes do not survive leaving a panel.
  if (!BoxSolved() && st08_input_01) st08_input_01->TenkeyReset();
  if (!CandlesSolved() && st08_input_02) {
    // The order and the flames are emptied together: a flame left burning would keep its collider
    // off, and its number could not be entered again.
    st08_input_02->TenkeyReset();
    FiresOut();
  }
  if (clear_event_flg == 1) {
    clear_event_flg = 2;
    StartRoutine("ClearEvent", ClearEvent());
  }
}

// ---- panels ----

void Manager08::InputAction(int num) {
  StartRoutine("PushBtn", PushBtn(num));
}

// The digit goes into the keypad only after the key's push has run.
mw::Routine Manager08::PushBtn(int num) {
  co_await PushButton(st08_input_btns, num, "st_switch_02");
  if (st08_input_01) st08_input_01->TenkeyInput(num);
}

void Manager08::InputAction2(int num) {
  if (!ItemFits(kMatch)) {
    TextShow("Stage", 8);
    return;
  }
  Play("st_fire_01");
  // The flame is lit before its number is handed over, so if the panel refuses the order during
  // that call, FiresOut puts out this candle too. With its collider off, a burning candle cannot
  // be entered twice.
  mw::GameObject* fire = Element(st08_input_fires, num);
  SetSprite(fire, true);
  SetCollider(fire, false);
  if (st08_input_02) st08_input_02->TenkeyInput(num);
}

// UnlockPiece gets the keypad and element 1, the closed box, whose collider has been off until
// now. The candles open nothing, so they play a scene instead.
void Manager08::InputClear(int num) {
  if (num == kBoxPanel)
    StartRoutine("OpenLockBox",
                 UnlockPiece("st_unlock_02", kBox, st08_input_obj_01, Element(st08_box_open, 1)));
  else if (num == kCandlePanel)
    StartRoutine("ShowWaterBottle", ShowWaterBottle());
}

void Manager08::InputFaild(int num) {
  if (num == kBoxPanel)
    TextShow("Common_01", 4);
  else if (num == kCandlePanel)
    FireFaild();
}

void Manager08::FireFaild() {
  Play("st_fire_02");
  FiresOut();
  TextShow("Stage", 10);
}

void Manager08::FiresOut() {
  // Undoes both changes InputAction2 makes to a flame, including on candles that were not lit.
  for (mw::GameObject* fire : st08_input_fires) {
    SetSprite(fire, false);
    SetCollider(fire, true);
  }
}

// A missing panel counts as unsolved, which is why BackBtnAction tests the pointer again before it
// resets the panel.
bool Manager08::BoxSolved() const {
  return st08_input_01 && st08_input_01->clear_flg;
}

bool Manager08::CandlesSolved() const {
  return st08_input_02 && st08_input_02->clear_flg;
}

// Event mode covers all three waits, 1 + 0.5 + 4 = 5.5 seconds. The water becomes active only
// after that, so it cannot be taken while the picture plays.
mw::Routine Manager08::ShowWaterBottle() {
  EventMode(true);
  co_await mw::WaitSeconds{1};
  UpscreenClose();
  UpscreenShow("Sc07_Picture", "upscreen");
  co_await mw::WaitSeconds{0.5};
  Play("st_shine_01");
  ItemUse(kMatch);  // all four candles burn
  if (st08_water_mark) st08_water_mark->PlayForward();
  co_await mw::WaitSeconds{4};
  EventMode(false);
  TextShow("Stage", 12);
  SetActive(st08_fire_dummys, true);
  SetActive(st08_water, true);
}

// ---- items ----

void Manager08::GetWrapping() {
  // The parcel arrives through an event, so there is no object in the scene to pass along.
  TakeItem(nullptr, kWrapping, 0);
}

void Manager08::GetSetItems() {
  ItemUse(kWrapping);
  TakeItems(nullptr, {kBox, kPhoto}, "St08_SetItems", 2);
}

void Manager08::GetMagnifying() {
  TakeItem(st08_magnifying, kMagnifying, 4);
  // Has to come after TakeItem, because the check goes by whether the objects are still active.
  BoxEmptied();
}

void Manager08::GetHandle() {
  TakeItem(st08_handle, kHandle, 6);
}

void Manager08::GetTool() {
  TakeItem(st08_tool, kTool, 8);
}

void Manager08::GetMatch() {
  TakeItem(st08_match, kMatch, 10);
  BoxEmptied();
}

void Manager08::BoxEmptied() {
  // the box held the glass and the matches: with both taken out it has given all it had
  const auto taken = [](const mw::GameObject* o) { return !o || !o->activeSelf(); };
  // Taking the glass first leaves the match active and nothing happens; taking the match then
  // makes both true and the box goes. An object the scene does not give counts as taken.
  if (taken(st08_magnifying) && taken(st08_match)) ItemUse(kBox);
}

void Manager08::GetWater() {
  TakeItem(st08_water, kWater, 12);
  clear_event_flg = 1;
}

// ---- the box, the hole and the coffin ----

void Manager08::St07_Strage_Open(bool open, bool sound) {
  if (sound) Play("st_open_03");
  ShowPair(st08_box_open, open);
}

// Until the socket is found, only the glass gets past the first test, and the handle alone brings
// "Stage" entry 14. Afterwards any selection except the handle shows the hole again, while the
// handle falls through to the second test and opens it.
void Manager08::UseCarpetItems() {
  // once found, the socket is seen again at a tap without the glass, which has left the box
  if (ItemSelected(kMagnifying) || (use_magnifying && !ItemSelected(kHandle))) {
    use_magnifying = true;
    ItemUse(kMagnifying);  // the socket is found; the glass has nothing more to show
    UpscreenShow("St08_Hole", "upscreen");
    TextShow("Stage", 0);
    return;
  }
  if (ItemSelected(kHandle) && use_magnifying) {
    Play("st_open_01");
    ItemUse(kHandle);
    StartRoutine("OpenLockDoor", OpenLockDoor());
    return;
  }
  TextShow("Stage", 14);  // the socket's own words, not the carpet's it lies on
}

void Manager08::UseHandle() {
  // use_magnifying needs no test here, since UseCarpetItems sets it just before it shows this
  // close-up.
  if (!ItemSelected(kHandle)) return;
  Play("st_open_01");
  ItemUse(kHandle);
  StartRoutine("OpenLockDoor", OpenLockDoor());
}

mw::Routine Manager08::OpenLockDoor() {
  // The view changes to the carpet first, so the player sees the handle fitted and the way down
  // appear.
  UpscreenClose();
  UpscreenShow("Sc06_Carpet", "upscreen");
  EventMode(true);
  SetActive(sc06_carpet, false);
  // The socket has done its work: it takes no more taps and from now on only shows the fitted
  // handle.
  SetCollider(st08_set_handle, false);
  SetSprite(st08_set_handle, true);
  co_await mw::WaitSeconds{1};
  EventMode(false);
  SetActive(st08_stairs, true);
  ShowStoryText("Stage", 2);
}

void Manager08::UseTool(int num) {
  if (!ItemFits(kTool)) {
    TextShow("Stage", 4);
    return;
  }
  Play("st_unlock_02");
  // A pulled stake is inactive and cannot be tapped again, so each one is counted once.
  SetActive(Element(st08_pile, num), false);
  ++pile_cnt;
  // The first two pulls give 1 and 2 and end here with the tool still in the box; the third gives
  // 3 and goes on to use it up.
  if (pile_cnt != kPiles) return;
  ItemUse(kTool);
  // The coffin's lid is free: from now on the common furniture handling opens it.
  if (up_screen) SetCollider(Element(up_screen->sc07_coffin_open, 1), true);
  TextShow("Stage", 6);
}

// ---- clear ----

mw::Routine Manager08::ClearEvent() {
  BeginClearStep();
  StopMusic(2);
  PlayMusic("bgm_end");
  // The wait is as long as the two seconds given to StopMusic, and the close-up stays until it is
  // over.
  co_await mw::WaitSeconds{2};
  UpscreenClose();
  // set down at the foot of the coffin, as the clear's first line tells
  ItemUse(kPhoto);
  ItemUse(kWater);
  ShowClearText(0);
}

mw::Routine Manager08::GoEnding() {
  if (clear) {
    // ServerSend runs as a routine of its own and is not awaited, so neither the save nor the fade
    // waits for it.
    clear->StartRoutine("ServerSend", clear->ServerSend());
    clear->StageSave();
  }
  if (white_fade) white_fade->Init();
  // Runs beside the fade and is not awaited, because it may have to wait for the text to finish.
  StartRoutine("KeepActionHidden", KeepActionHidden());
  if (btn) btn->bottom_limiter = true;
  // The music and the white fade are both given 3, so they end together.
  StopMusic(3);
  if (white_fade) co_await white_fade->FadeIn(3, 0, 1);
  // Event mode is not switched off again, as the next line leaves the stage.
  EventMode(true);
  MoveSceneBehindFade("Ending", 3);
}

void Manager08::HideActionButtons() {
  if (ui && ui->tool) ui->tool->ChangeBtnAction("none");
}

mw::Routine Manager08::KeepActionHidden() {
  // The text keeps its place under the fade, but nothing more can be pressed on the way out. The entry
  // still revealing offers "back" once it is shown, so the buttons go away a second time then.
  HideActionButtons();
  // Without a UI or a text there is nothing to wait for, and the condition is true at once instead
  // of holding the routine for ever.
  co_await mw::WaitUntil{[this] { return !ui || !ui->text || ui->text->text_completed; }};
  // One more frame lets the finished text put up its buttons first, so that the second hiding
  // comes last.
  co_await mw::WaitFrame{};
  HideActionButtons();
}

// The four progress members are registered as State, the scene's objects and lists as Field.
// clear_event_flg is inherited and so is not listed here.
void Manager08::Register() {
  mw::TypeRegistry::Register<Manager08>("Manager08")
      .Base<GameManager>()
      .State("use_magnifying", &Manager08::use_magnifying)
      .State("event_flg", &Manager08::event_flg)
      .State("pile_cnt", &Manager08::pile_cnt)
      .State("going_ending", &Manager08::going_ending)
      .Field("st08_handle", &Manager08::st08_handle)
      .Field("st08_magnifying", &Manager08::st08_magnifying)
      .Field("st08_tool", &Manager08::st08_tool)
      .Field("st08_match", &Manager08::st08_match)
      .Field("st08_water", &Manager08::st08_water)
      .Field("sc06_carpet", &Manager08::sc06_carpet)
      .Field("st08_stairs", &Manager08::st08_stairs)
      .Field("st08_pile", &Manager08::st08_pile)
      .Field("st08_water_mark", &Manager08::st08_water_mark)
      .Field("st08_fire_dummys", &Manager08::st08_fire_dummys)
      .Field("st08_box_open", &Manager08::st08_box_open)
      .Field("st08_set_handle", &Manager08::st08_set_handle)
      .Field("st08_input_obj_01", &Manager08::st08_input_obj_01)
      .Field("st08_input_01", &Manager08::st08_input_01)
      .Field("st08_input_btns", &Manager08::st08_input_btns)
      .Field("st08_input_02", &Manager08::st08_input_02)
      .Field("st08_input_fires", &Manager08::st08_input_fires)
      .Field("white_fade", &Manager08::white_fade)
      .Method("InputAction", &Manager08::InputAction)
      .Method("InputAction2", &Manager08::InputAction2)
      .Method("InputClear", &Manager08::InputClear)
      .Method("InputFaild", &Manager08::InputFaild)
      .Method("GetWrapping", &Manager08::GetWrapping)
      .Method("GetSetItems", &Manager08::GetSetItems)
      .Method("GetMagnifying", &Manager08::GetMagnifying)
      .Method("GetHandle", &Manager08::GetHandle)
      .Method("GetTool", &Manager08::GetTool)
      .Method("GetMatch", &Manager08::GetMatch)
      .Method("GetWater", &Manager08::GetWater)
      .Method("UseCarpetItems", &Manager08::UseCarpetItems)
      .Method("UseHandle", &Manager08::UseHandle)
      .Method("UseTool", &Manager08::UseTool);
}
