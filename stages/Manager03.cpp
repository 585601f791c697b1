/*
 * Runs the third stage, where taps collect gear and the back button then drives the ending. Gimmic
 * routes a tap by object name to a take or use handler; pieces of gear pass through TakeGear,
 * which counts them in get_item. StageUpdate polls the flip detector, and a flip leads through
 * FlipShoes and KeyFall to the key that UseKey spends on the bathroom door. Once get_item reaches
 * kGearCount, BackBtnAction and the two clear routines take turns advancing clear_event_flg, until
 * clear_flg lets the stage clear start.
 */
#include "stages/Manager03.h"

#include "engine/BtnManager.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "gimmicks/St03_Flip.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/TweenAlpha.h"
#include "ui/UI_Character.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

using namespace scene_ops;

namespace {

constexpr const char* kNewsPaper = "item_newspaper_01";
constexpr const char* kWetSuit = "item_wetsuit_01";
constexpr const char* kShoes = "item_shoes_01";
constexpr const char* kGlove = "item_glove_02";
constexpr const char* kGoggle = "item_goggle_01";
constexpr const char* kKey = "item_key_02";
constexpr const char* kShower = "st_shower_01";
// Compared by equality in BackBtnAction, so another piece of gear passing through TakeGear would
// have to raise it too. The newspaper and the key go straight to TakeItem and do not count.
constexpr int kGearCount = 4;

}  // namespace

// ---- start and per frame ----

mw::Routine Manager03::StartSequence() {
  co_await GameManager::StartSequence();
  ShowIntro();
}

void Manager03::StageUpdate() {
  // The boots' close-up carries their item name, which is why now_up is compared with kShoes.
  if (st03_flip && !st03_flip->flip_clear && up_screen && up_screen->now_up == kShoes) st03_flip->FlipCheck();
}

// ---- taps ----

void Manager03::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  GameManager::Gimmic(obj3d, obj2d);
  if (!obj3d) return;
  const std::string& name = obj3d->name;
  if (name == "St03_Shoes") {
    GetShoes();
  } else if (name == "St03_NewsPaper") {
    GetNewsPaper();
  } else if (name == "St03_Glove") {
    GetGlove();
  } else if (name == "St03_Input") {
    TextShow("Common_01", 0);
  } else if (name == "St03_KeyLock") {
    UseKey();
  } else if (name == "St03_Goggle") {
    UseGlove();
  } else if (name == "St03_WetSuit") {
    GetWetSuit();
  }
}

void Manager03::TapBtnAction() {
  GameManager::TapBtnAction();
  const std::string word = TriggerWord();
  if (word == "shower")
    Play(kShower);
  else
    MusicWord(word);
}

void Manager03::BackBtnAction() {
  GameManager::BackBtnAction();
  ShowWaysOut(false);
  if (clear_flg) StartStageClear();
  // Values 1 and 3 wait for a back; 2 and 4 mean a clear routine has been started. With four
  // pieces held, one back goes from 0 to 1 in ItemAllGet, the next from 1 to 2, ClearEvent sets 3,
  // the next back makes it 4, and ClearEvent2 sets clear_flg. A back during 2 or 4 matches no
  // branch, so neither routine starts twice.
  const int32_t step = clear_event_flg;
  if (get_item == kGearCount && step == 0) {
    ItemAllGet();
  } else if (step == 3) {
    clear_event_flg = 4;
    StartRoutine("ClearEvent2", ClearEvent2());
  } else if (step == 1) {
    clear_event_flg = 2;
    StartRoutine("ClearEvent", ClearEvent());
  }
}

void Manager03::OnDestroy() {
  // The shower is a looping sound on the player that outlives the scene; left running it would follow
  // the player to the title, the stage select, the next stage or the retried one.
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->Stop(kShower);
  GameManager::OnDestroy();
}

// ---- panel and flip ----

void Manager03::InputAction() {}

void Manager03::InputClear() {
  StartRoutine("OpenLockShoeBox", OpenLockShoeBox());
}

void Manager03::InputFaild() {}

mw::Routine Manager03::OpenLockShoeBox() {
  ItemUse(kNewsPaper);  // its forecast was the code: nothing more to read in it
  co_await UnlockPiece("st_unlock_01", "Sc00_ShoeBox", st03_input_obj,
                       up_screen ? Element(up_screen->sc00_shoebox_open, 1) : nullptr);
}

void Manager03::FlipShoes() {
  StartRoutine("KeyFall", KeyFall());
}

// Frame 0 is on until 0.25 s and frame 1 until 0.5 s; the key is handed over at 1 s, after event
// mode has ended. No tap is needed to pick it up.
mw::Routine Manager03::KeyFall() {
  EventMode(true);
  PlayFrame(st03_key_fall, 0, true);
  co_await mw::WaitSeconds{0.25};
  PlayFrame(st03_key_fall, 0, false);
  PlayFrame(st03_key_fall, 1, true);
  co_await mw::WaitSeconds{0.25};
  PlayFrame(st03_key_fall, 1, false);
  co_await mw::WaitSeconds{0.5};
  EventMode(false);
  GetKey();
}

// ---- items ----

void Manager03::TakeGear(mw::GameObject* shown, const char* item_name, int entry) {
  // Counts without asking which piece it is, so each one must vanish when taken; a second take of
  // the same piece would bring the count to four too early.
  ++get_item;
  TakeItem(shown, item_name, entry);
}

void Manager03::GetNewsPaper() {
  TakeItem(st03_newspaper, kNewsPaper, 8);
}

void Manager03::GetWetSuit() {
  // All views go at once, since one left behind could be tapped and counted again.
  SetActiveAll(st03_wetsuit, false);
  TakeGear(nullptr, kWetSuit, 0);
}

void Manager03::GetShoes() {
  TakeGear(st03_shoes, kShoes, 2);
}

void Manager03::GetGlove() {
  SetActiveAll(st03_glove, false);
  TakeGear(nullptr, kGlove, 6);
}

// The glove is tested but not used up: it is gear itself and stays held until ClearEvent removes
// all four pieces.
void Manager03::UseGlove() {
  if (ItemFits(kGlove))
    GetGoggle();
  else
    TextShow("Stage", 2);
}

void Manager03::GetGoggle() {
  TakeGear(st03_goggle, kGoggle, 10);
}

void Manager03::GetKey() {
  TakeItem(nullptr, kKey, 4);
}

void Manager03::UseKey() {
  if (!ItemFits(kKey)) {
    Play("st_lock_01");
    TextShow("Common_01", 0);
    return;
  }
  ItemUse(kKey);
  StartRoutine("OpenLockDoor", OpenLockDoor());
}

mw::Routine Manager03::OpenLockDoor() {
  if (screen) screen->bathroom_lock = true;  // "left" from the main room leads into the bathroom now
  co_await EventSound("st_unlock_01", 1);
  LocationMove("2");
  UpscreenClose();
  // "TextShow" is not a layer of this scene: the bathroom itself stays in view behind the text.
  UpscreenShow("TextShow", "upscreen");
  TextShow("Common_01", 2);
}

// ---- clear ----

void Manager03::ItemAllGet() {
  if (btn) btn->top_limiter = true;  // the gear stays on from here to the end of the stage
  ShowStoryText("Clear", 0);
  clear_event_flg = 1;
}

mw::Routine Manager03::ClearEvent() {
  BeginClearStep();
  // The fade runs from 0 to 1 here and back from 1 to 0 below, so the move, the sound and the new
  // portraits fall in between, behind it. Without a fade object the same steps still run, just
  // uncovered.
  if (ui && ui->fade) co_await ui->fade->FadeIn(1, 0, 1);

  LocationMove("2");
  Play("st_equip_01");
  // the gear is on him now, no longer in the box
  for (const char* worn : {kWetSuit, kShoes, kGlove, kGoggle}) ItemUse(worn);
  co_await mw::WaitSeconds{2};
  // From here on he speaks in his gear: every portrait of him is a suited one.
  if (ui && ui->chara && !st03_suit_ui.empty()) {
    // With two portraits Morwick_01 gets [1] and the other four tags get [0]; with one, all five
    // share [0]. An empty list leaves the portraits as they were.
    const std::string& happy = st03_suit_ui.size() > 1 ? st03_suit_ui[1] : st03_suit_ui[0];
    for (UI_Character::Character& entry : ui->chara->setting) {
      if (entry.tag == SelectCharacter::Morwick_01)
        entry.sprite = happy;
      else if (entry.tag == SelectCharacter::Morwick || entry.tag == SelectCharacter::Morwick_02 ||
               entry.tag == SelectCharacter::Morwick_03 || entry.tag == SelectCharacter::Morwick_04)
        entry.sprite = st03_suit_ui[0];
    }
  }

  if (ui && ui->fade) co_await ui->fade->FadeIn(1, 1, 0);
  ShowClearText(2);
  // Set last, so a back pressed before the text is up still finds 2 and starts nothing.
  clear_event_flg = 3;
}

mw::Routine Manager03::ClearEvent2() {
  BeginClearStep();
  auto* audio = mw::AudioItemPlayer::Current();
  if (audio) audio->Stop(kShower, 1);
  if (ui && ui->fade) co_await ui->fade->FadeIn(1, 0, 1);

  ResumeStageMusic();
  co_await mw::WaitSeconds{1};

  if (ui && ui->fade) co_await ui->fade->FadeIn(1, 1, 0);
  ShowClearText(10);
  // Set only after the last text is up, so the stage clear waits for the back that follows it.
  clear_flg = true;
}

void Manager03::Register() {
  mw::TypeRegistry::Register<Manager03>("Manager03")
      .Base<GameManager>()
      .State("get_item", &Manager03::get_item)
      .Field("st03_newspaper", &Manager03::st03_newspaper)
      .Field("st03_wetsuit", &Manager03::st03_wetsuit)
      .Field("st03_shoes", &Manager03::st03_shoes)
      .Field("st03_glove", &Manager03::st03_glove)
      .Field("st03_goggle", &Manager03::st03_goggle)
      .Field("st03_suit_ui", &Manager03::st03_suit_ui)
      .Field("st03_key_fall", &Manager03::st03_key_fall)
      .Field("st03_input_obj", &Manager03::st03_input_obj)
      .Field("st03_flip", &Manager03::st03_flip)
      .Method("InputAction", &Manager03::InputAction)
      .Method("InputClear", &Manager03::InputClear)
      .Method("InputFaild", &Manager03::InputFaild)
      .Method("FlipShoes", &Manager03::FlipShoes)
      .Method("GetNewsPaper", &Manager03::GetNewsPaper)
      .Method("GetWetSuit", &Manager03::GetWetSuit)
      .Method("GetShoes", &Manager03::GetShoes)
      .Method("GetGlove", &Manager03::GetGlove)
      .Method("UseGlove", &Manager03::UseGlove)
      .Method("GetGoggle", &Manager03::GetGoggle)
      .Method("GetKey", &Manager03::GetKey)
      .Method("UseKey", &Manager03::UseKey);
}
