/*
 * Drives a stage where the player gathers a glove, a knife and an apple, cuts the apple and eats
 * it. Taps arrive in Gimmic by object name and lead to the item methods, while the panel and the
 * flip come in through methods registered for the scene. Longer actions run as routines. Two
 * counters carry progress between calls: pickup_folk for the fork and clear_event_flg for the
 * ending, each set to 1 by an item step and to 2 by the next Back press.
 */
#include "stages/Manager01.h"

#include "engine/BtnManager.h"
#include "engine/ItemManager.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "gimmicks/Flip.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "stages/St01_Input.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

using namespace scene_ops;

namespace {

constexpr const char* kGlove = "item_glove_01";
constexpr const char* kKnife = "item_knife_01";
constexpr const char* kApple = "item_apple_01";
// The close-up's name as it appears in now_up; StageUpdate compares against it.
constexpr const char* kBottle = "St01_Bottle";

}  // namespace

// ---- start and per frame ----

mw::Routine Manager01::StartSequence() {
  InitManagers();
  co_await mw::WaitSeconds{1};

  // Awaited while the fade still covers the scene, so the room is not shown until the hint text is
  // ready.
  co_await HintTextInit(stage_num);

  Play("bgm_rain");
  PlayMusic("bgm_stage");
  if (ui && ui->fade) co_await ui->fade->FadeIn(2, 1, 0);

  // The clock strikes with the toolbars still away, so the room is seen alone for a moment.
  co_await EventSound("st_bell_01", 1.5);
  co_await ToolbarFade("in", 0.01f);

  ShowIntro();
}

void Manager01::StageUpdate() {
  if (!st01_flip) return;
  const bool watching = up_screen && up_screen->now_up == kBottle;
  // Keeps the flip working only while the bottle's close-up is up. SetEnabled is called on a
  // change and not on every frame.
  if (st01_flip->enabled() != watching) st01_flip->SetEnabled(watching);
}

// ---- taps ----

void Manager01::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  GameManager::Gimmic(obj3d, obj2d);
  // The base has handled the tap by now. The names below belong to 3D objects, so a tap without
  // one has nothing more to do here.
  if (!obj3d) return;
  const std::string& name = obj3d->name;
  if (name == "St01_Glove") {
    GetGlove();
  } else if (name == "St01_Shelf_01") {
    TextShow("Common_01", 0);
  } else if (name == "St01_Folk") {
    UseGlove_01();
  } else if (name == "St01_Knife") {
    UseGlove_02();
  } else if (name == "St01_Folk_Aside") {
    TextShow("Stage", 8);
  } else if (name == "Up_Apple_01") {
    UseKnife();
  } else if (name == "St01_Input") {
    TextClose();
  }
}

void Manager01::TapBtnAction() {
  GameManager::TapBtnAction();
  MusicWord(TriggerWord());
}

void Manager01::BackBtnAction() {
  GameManager::BackBtnAction();
  ShowWaysOut(false);
  // ClearEvent sets clear_flg only after its 2 s wait, so the press that starts that event does
  // not also end the stage. A later press does.
  if (clear_flg) StartStageClear();
  // Moving from 1 to 2 before the routine starts makes the event run once, however often Back is
  // pressed.
  if (clear_event_flg == 1) {
    clear_event_flg = 2;
    StartRoutine("ClearEvent", ClearEvent());
  }
  if (pickup_folk == 1) {
    // The shelf the fork came from is shown open so the knife can be reached (even where a back shuts
    // the furniture). The shelf's close-up (its locked doors) would hide it, so the player is taken
    // back to the kitchen itself.
    pickup_folk = 2;
    UpscreenClose();
    Sc01_Shelf_Open_02(kOpen, kSilent);
  }
}

// ---- panel and flip ----

void Manager01::InputAction(int num) {
  StartRoutine("PushBtn", PushBtn(num));
}

mw::Routine Manager01::PushBtn(int num) {
  // The button's press is awaited first, so the panel changes state after it and not at the moment
  // of the tap.
  co_await PushButton(st01_input_btns, num, "st_switch_01");
  if (st01_input) st01_input->ToggleInput(num);
}

void Manager01::InputClear() {
  StartRoutine("OpenLockShelf", OpenLockShelf());
}

void Manager01::InputFaild() {}

mw::Routine Manager01::OpenLockShelf() {
  // Without up_screen the last argument is null. The locked close-up is hidden only after this has
  // finished, so it stays in view during the unlocking.
  co_await UnlockPiece("st_unlock_01", "Sc01_Shelf_02", st01_input_obj,
                       up_screen ? Element(up_screen->sc01_shelf_02_open, 1) : nullptr);
  SetActive(st01_up_shelf_02, false);
}

void Manager01::FlipTerminal() {
  StartRoutine("AppleFall", AppleFall());
}

mw::Routine Manager01::AppleFall() {
  // Event mode covers the whole fall: three steps of 0.25 s and a pause of 0.5 s, 1.25 s in all.
  EventMode(true);
  SetActive(st01_apple_dummy, false);
  // Frame 0 stays on throughout, while frames 1, 2 and 3 take turns, each switched off as the next
  // comes on.
  PlayFrame(st01_apples, 0, true);
  PlayFrame(st01_apples, 1, true);
  co_await mw::WaitSeconds{0.25};
  PlayFrame(st01_apples, 1, false);
  PlayFrame(st01_apples, 2, true);
  co_await mw::WaitSeconds{0.25};
  PlayFrame(st01_apples, 2, false);
  PlayFrame(st01_apples, 3, true);
  co_await mw::WaitSeconds{0.25};
  PlayFrame(st01_apples, 3, false);
  co_await mw::WaitSeconds{0.5};
  EventMode(false);
  GetApple();
}

// ---- items ----

void Manager01::GetGlove() {
  TakeItem(st01_glove, kGlove, 0);
}

void Manager01::GetKnife() {
  TakeItem(st01_knife, kKnife, 2);
}

void Manager01::GetApple() {
  // No object is passed to be taken away, since AppleFall has already hidden the apple's dummy.
  TakeItem(nullptr, kApple, 4);
}

void Manager01::UseGlove_01() {
  if (!ItemFits(kGlove)) {
    TextShow("Stage", 0);
    return;
  }
  // 1 means the fork is moved but the shelf has not yet been shown open; the next Back press does
  // that and makes it 2.
  pickup_folk = 1;
  SetCollider(st01_knife, true);
  SetActive(st01_folk, false);
  SetActive(st01_folk_aside, true);  // set down on the upper shelf, not gone
  UpscreenClose();
  UpscreenShow("Sc01_Shelf_02", "upscreen");
  UpscreenShow("St01_PickUp", "upscreen");
  TextShow("Stage", 2);
}

void Manager01::UseGlove_02() {
  // Tests for 0 alone, so the knife can be taken both before and after the Back press that turns 1
  // into 2.
  if (pickup_folk == 0) {
    TextShow("Stage", 6);  // the fork still lies across it
    return;
  }
  if (ItemFits(kGlove))
    GetKnife();
  else
    TextShow("Stage", 0);
}

void Manager01::UseKnife() {
  if (!ItemFits(kKnife)) {
    TextShow("Stage", 4);
    return;
  }
  // Items are used up only once the knife fits, so a wrong choice costs nothing. They go before
  // the routine's 1 s sound, so a tap during it no longer finds the knife.
  ItemUse(kApple);
  ItemUse(kKnife);
  ItemUse(kGlove);  // it was only wanted to hold the silver; with the knife put down it goes too
  StartRoutine("CutApple", CutApple());
}

mw::Routine Manager01::CutApple() {
  co_await EventSound("st_cut_01", 1);
  UpscreenClose();
  UpscreenShow("St01_Cut_Apple", "upscreen");
  TextShow("Item", 6);
  if (btn) btn->top_limiter = true;  // the box is empty and stays shut until the stage ends
  // Set last, so a Back press during the cutting sound cannot start the eating before the cut
  // apple has been shown.
  clear_event_flg = 1;
}

// ---- clear ----

mw::Routine Manager01::ClearEvent() {
  BeginClearStep();
  Play("st_eat_01");
  co_await mw::WaitSeconds{2};
  // From here a Back press ends the stage. It is set after the eating sound has had its 2 s, just
  // before the clear text appears.
  clear_flg = true;
  UpscreenClose();
  ShowClearText(0);
}

// The scene reaches these members by the quoted names, so renaming a member in the code must leave
// its string alone unless the scene data changes too.
void Manager01::Register() {
  mw::TypeRegistry::Register<Manager01>("Manager01")
      .Base<GameManager>()
      .State("pickup_folk", &Manager01::pickup_folk)
      .Field("st01_glove", &Manager01::st01_glove)
      .Field("st01_knife", &Manager01::st01_knife)
      .Field("st01_up_shelf_02", &Manager01::st01_up_shelf_02)
      .Field("st01_folk", &Manager01::st01_folk)
      .Field("st01_folk_aside", &Manager01::st01_folk_aside)
      .Field("st01_mark", &Manager01::st01_mark)
      .Field("st01_apples", &Manager01::st01_apples)
      .Field("st01_apple_dummy", &Manager01::st01_apple_dummy)
      .Field("st01_input_obj", &Manager01::st01_input_obj)
      .Field("st01_input", &Manager01::st01_input)
      .Field("st01_input_btns", &Manager01::st01_input_btns)
      .Field("st01_flip", &Manager01::st01_flip)
      .Method("InputAction", &Manager01::InputAction)
      .Method("InputClear", &Manager01::InputClear)
      .Method("InputFaild", &Manager01::InputFaild)
      .Method("FlipTerminal", &Manager01::FlipTerminal)
      .Method("GetGlove", &Manager01::GetGlove)
      .Method("GetKnife", &Manager01::GetKnife)
      .Method("GetApple", &Manager01::GetApple)
      .Method("UseGlove_01", &Manager01::UseGlove_01)
      .Method("UseGlove_02", &Manager01::UseGlove_02)
      .Method("UseKnife", &Manager01::UseKnife);
}
