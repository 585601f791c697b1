#include "stages/Manager03.h"

#include "engine/BtnManager.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "gimmicks/St03_Flip.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/core/TypeRegistry.h"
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
constexpr int kGearCount = 4;

// Frame `index` of the falling key, faded in (forward) or out; a missing frame is skipped.
void KeyFrame(const std::vector<mw::TweenAlpha*>& frames, size_t index, bool in) {
  if (index < frames.size() && frames[index]) frames[index]->Play(in);
}

void HideAll(const std::vector<mw::GameObject*>& views) {
  for (mw::GameObject* view : views) SetActive(view, false);
}

}  // namespace

// ---- start and per frame ----

mw::Routine Manager03::StartSequence() {
  co_await GameManager::StartSequence();
  ShowIntro();
}

void Manager03::StageUpdate() {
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
  if (!ui || !ui->text) return;
  auto* audio = mw::AudioItemPlayer::Current();
  if (!audio) return;
  const std::string& word = ui->text->text_gimmic;
  if (word == "shower") {
    audio->Play(kShower);
  } else if (word == "bgm_stop") {
    audio->StopMusic();
    audio->Stop("bgm_rain");
  }
}

void Manager03::BackBtnAction() {
  GameManager::BackBtnAction();
  if (!intro_flg) {
    intro_flg = true;
    if (screen) SetActive(screen->move_town, true);
  }
  if (clear_flg) StartStageClear();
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

void Manager03::LocationEvent(int screen_num) {
  GameManager::LocationEvent(screen_num);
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
  EventMode(true);
  Play("st_unlock_01");
  co_await mw::WaitSeconds{1};
  EventMode(false);
  UpscreenClose();
  UpscreenShow("Sc00_ShoeBox", "upscreen");
  TextShow("Common_01", 2);
  SetActive(st03_input_obj, false);
  // From now on drawer 1 opens like any other piece of furniture.
  if (up_screen && up_screen->sc00_shoebox_open.size() > 1)
    SetCollider(up_screen->sc00_shoebox_open[1], true);
}

void Manager03::FlipShoes() {
  StartRoutine("KeyFall", KeyFall());
}

mw::Routine Manager03::KeyFall() {
  EventMode(true);
  KeyFrame(st03_key_fall, 0, true);
  co_await mw::WaitSeconds{0.25};
  KeyFrame(st03_key_fall, 0, false);
  KeyFrame(st03_key_fall, 1, true);
  co_await mw::WaitSeconds{0.25};
  KeyFrame(st03_key_fall, 1, false);
  co_await mw::WaitSeconds{0.5};
  EventMode(false);
  GetKey();
}

// ---- items ----

void Manager03::TakeGear(mw::GameObject* shown, const char* item_name, int entry) {
  ++get_item;
  TakeItem(shown, item_name, entry);
}

void Manager03::GetNewsPaper() {
  TakeItem(st03_newspaper, kNewsPaper, 8);
}

void Manager03::GetWetSuit() {
  HideAll(st03_wetsuit);
  TakeGear(nullptr, kWetSuit, 0);
}

void Manager03::GetShoes() {
  TakeGear(st03_shoes, kShoes, 2);
}

void Manager03::GetGlove() {
  HideAll(st03_glove);
  TakeGear(nullptr, kGlove, 6);
}

void Manager03::UseGlove() {
  if (ItemSelected(kGlove))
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
  if (!ItemSelected(kKey)) {
    Play("st_lock_01");
    TextShow("Common_01", 0);
    return;
  }
  ItemUse(kKey);
  StartRoutine("OpenLockDoor", OpenLockDoor());
}

mw::Routine Manager03::OpenLockDoor() {
  if (screen) screen->bathroom_lock = true;  // "left" from the main room leads into the bathroom now
  EventMode(true);
  Play("st_unlock_01");
  co_await mw::WaitSeconds{1};
  EventMode(false);
  LocationMove("2");
  UpscreenClose();
  // "TextShow" is not a layer of this scene: the bathroom itself stays in view behind the text.
  UpscreenShow("TextShow", "upscreen");
  TextShow("Common_01", 2);
}

// ---- clear ----

void Manager03::ItemAllGet() {
  if (btn) btn->top_limiter = true;  // the gear stays on from here to the end of the stage
  UpscreenClose();
  UpscreenShow("TextUp", "upscreen");
  TextShow("Clear", 0);
  clear_event_flg = 1;
}

mw::Routine Manager03::ClearEvent() {
  BeginClearStep();
  if (ui && ui->fade) co_await ui->fade->FadeIn(1, 0, 1);

  LocationMove("2");
  Play("st_equip_01");
  co_await mw::WaitSeconds{2};

  if (ui && ui->fade) co_await ui->fade->FadeIn(1, 1, 0);
  ShowClearText(2);
  clear_event_flg = 3;
}

mw::Routine Manager03::ClearEvent2() {
  BeginClearStep();
  auto* audio = mw::AudioItemPlayer::Current();
  if (audio) audio->Stop(kShower, 1);
  if (ui && ui->fade) co_await ui->fade->FadeIn(1, 0, 1);

  if (audio) {
    audio->PlayMusic("bgm_stage");
    audio->Play("bgm_rain");
  }
  co_await mw::WaitSeconds{1};

  if (ui && ui->fade) co_await ui->fade->FadeIn(1, 1, 0);
  ShowClearText(10);
  clear_flg = true;
}

void Manager03::BeginClearStep() {
  EventMode(true);
  AdsBanner(true);
  ads_limiter = true;
}

void Manager03::ShowClearText(int entry) {
  // Only the bottom toolbar comes back: the item box stays shut until the stage ends.
  if (ui && ui->tool) SetActive(ui->tool->bottom.obj, true);
  ScreenActive(true);
  UpscreenShow("TextUp", "upscreen");
  TextShow("Clear", entry);
}

void Manager03::Register() {
  mw::TypeRegistry::Register<Manager03>("Manager03")
      .Base<GameManager>()
      .Field("st03_newspaper", &Manager03::st03_newspaper)
      .Field("st03_wetsuit", &Manager03::st03_wetsuit)
      .Field("st03_shoes", &Manager03::st03_shoes)
      .Field("st03_glove", &Manager03::st03_glove)
      .Field("st03_goggle", &Manager03::st03_goggle)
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
