#include "stages/Manager02.h"

#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/core/TypeRegistry.h"
#include "stages/St02_Input.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

using namespace scene_ops;

namespace {

constexpr const char* kKey = "item_key_01";
constexpr const char* kTomato = "item_tomato_01";
constexpr const char* kBox = "item_box_01";
constexpr const char* kGarlic = "item_garlic_01";
constexpr const char* kPin = "item_pin_01";
constexpr const char* kBlade = "item_blade_01";
constexpr const char* kShelf = "Sc01_Shelf_01";

bool Shown(const mw::GameObject* object) {
  return object && object->activeSelf();
}

mw::GameObject* At(const std::vector<mw::GameObject*>& objects, size_t index) {
  return index < objects.size() ? objects[index] : nullptr;
}

// Fades the object's picture by its alpha tween, forward; an object without one is left alone.
void PlayForward(mw::GameObject* object) {
  if (!object) return;
  if (auto* tween = object->GetComponent<mw::TweenAlpha>()) tween->Play(true);
}

}  // namespace

// ---- start ----

mw::Routine Manager02::StartSequence() {
  co_await GameManager::StartSequence();
  ShowIntro();
}

// ---- taps ----

void Manager02::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  // The juice and the kitchen stay tappable behind the final text; a tap must not replace it.
  if (clear_flg) return;
  GameManager::Gimmic(obj3d, obj2d);
  if (!obj3d) return;
  const std::string& name = obj3d->name;
  if (name == "St02_Key") {
    GetKey();
  } else if (name == "St02_Lock") {
    UseKey();
  } else if (name == "St02_Box") {
    GetBox();
  } else if (name == "St02_Garlic") {
    GetGarlic();
  } else if (name == "St02_Pin") {
    GetPin();
  } else if (name == "St02_Tomato") {
    GetTomato();
  } else if (name == "St02_Box_Close") {
    TextClose();
    St02_Box_Open(true, true);
  } else if (name == "St02_Box_Open") {
    St02_Box_Open(false, true);
  } else if (name == "St02_Blade") {
    GetBlade();
  } else if (name == "St02_Set_Blade") {
    UseBlade();
  } else if (name == "St02_Mixer") {
    UseTomato();
    UseGarlic();
  } else if (name == "St02_Switch") {
    StartRoutine("MixIngredients", MixIngredients());
  } else if (name == "St02_Juice") {
    UsePin();
  } else if (name == "St02_Input") {
    TextClose();
  }
}

void Manager02::TapBtnAction() {
  GameManager::TapBtnAction();
  if (!ui || !ui->text) return;
  const std::string& word = ui->text->text_gimmic;
  if (word == "change_screen") {
    UpscreenChange("TextUp");
    return;
  }
  auto* audio = mw::AudioItemPlayer::Current();
  if (!audio) return;
  if (word == "drink") {
    audio->Play("st_drink_01");
  } else if (word == "ping") {
    audio->Play("st_ping_01");
  } else if (word == "bell") {
    audio->PlayMusic("bgm_stage");
    audio->Play("bgm_rain");
    audio->Play("st_bell_02");
  } else if (word == "bgm_stop") {
    audio->StopMusic();
    audio->Stop("bgm_rain");
  }
}

void Manager02::BackBtnAction() {
  GameManager::BackBtnAction();
  if (!intro_flg) {
    intro_flg = true;
    if (screen) SetActive(screen->move_town, true);
  }
  if (clear_flg) StartStageClear();
  if (Shown(At(st02_box_open, 0))) St02_Box_Open(false, false);
  if (item_pickup == 1) {
    // The common back handling has just shut the shelf; the player goes back to what is left in it.
    item_pickup = 2;
    UpscreenShow(kShelf, "upscreen");
    Sc01_Shelf_Open_01(true, false);
  }
}

void Manager02::LocationEvent(int screen_num) {
  GameManager::LocationEvent(screen_num);
}

// ---- the box's dial lock ----

void Manager02::InputAction(int num) {
  StartRoutine("PushBtn", PushBtn(num));
}

mw::Routine Manager02::PushBtn(int num) {
  co_await PushButton(st02_input_btns, num, "st_switch_01");
  if (st02_input) st02_input->ToggleInput(num);
}

void Manager02::InputClear() {
  StartRoutine("OpenLockBox", OpenLockBox());
}

void Manager02::InputFaild() {}

mw::Routine Manager02::Unlock(std::string upscreen_name) {
  EventMode(true);
  Play("st_unlock_01");
  co_await mw::WaitSeconds{1};
  EventMode(false);
  UpscreenClose();
  UpscreenShow(upscreen_name, "upscreen");
  TextShow("Common_01", 2);
}

mw::Routine Manager02::OpenLockShelf() {
  co_await Unlock(kShelf);
  SetActive(st02_lock, false);
  // From now on the shelf's closed door opens it like any other piece of furniture.
  if (up_screen) SetCollider(At(up_screen->sc01_shelf_01_open, 1), true);
}

mw::Routine Manager02::OpenLockBox() {
  co_await Unlock(kBox);
  SetActive(st02_input_obj, false);
  SetCollider(At(st02_box_open, 1), true);
}

void Manager02::St02_Box_Open(bool open, bool sound) {
  if (sound) Play("st_open_01");
  SetActive(At(st02_box_open, 0), open);
  SetActive(At(st02_box_open, 1), !open);
}

// ---- items ----

void Manager02::GetKey() {
  TakeItem(st02_key, kKey, 0);
}

void Manager02::UseKey() {
  if (!ItemSelected(kKey)) {
    TextShow("Common_01", 0);
    return;
  }
  ItemUse(kKey);
  StartRoutine("OpenLockShelf", OpenLockShelf());
}

void Manager02::GetBox() {
  item_pickup = 1;
  TakeItem(st02_box, kBox, 2);
  ShelfCheck();
}

void Manager02::GetGarlic() {
  item_pickup = 1;
  SetActive(st02_garlic, false);
  SetCollider(st02_pin, true);
  SetActive(st02_kirakira, true);
  TakeItem(nullptr, kGarlic, 4);
  ShelfCheck();
}

void Manager02::GetPin() {
  // Unlike the box and the garlic, the pick leaves nothing pending: the shelf is not shown again for it.
  TakeItem(st02_pin, kPin, 6);
  ShelfCheck();
}

void Manager02::ShelfCheck() {
  if (!Shown(st02_box) && !Shown(st02_garlic) && !Shown(st02_pin)) item_pickup = 2;
}

void Manager02::GetTomato() {
  for (mw::GameObject* view : st02_tomato) SetActive(view, false);
  TakeItem(nullptr, kTomato, 8);
}

void Manager02::GetBlade() {
  SetActive(st02_blade, false);
  ItemUse(kBox);
  TakeItem(nullptr, kBlade, 10);
}

void Manager02::UseBlade() {
  if (!ItemSelected(kBlade)) {
    TextShow("Stage", 0);
    return;
  }
  Play("st_set_01");
  ItemUse(kBlade);
  SetSprite(st02_set_blade, true);
  SetCollider(st02_set_blade, false);
  SetActive(st02_mixer, true);
  TextShow("Stage", 2);
}

void Manager02::UseTomato() {
  if (!ItemSelected(kTomato)) return;
  TextClose();
  ItemUse(kTomato);
  St02_SetMixier(1);
}

void Manager02::UseGarlic() {
  if (!ItemSelected(kGarlic)) return;
  TextClose();
  ItemUse(kGarlic);
  St02_SetMixier(0);
}

void Manager02::St02_SetMixier(int num) {
  SetActive(At(st02_set_ingredients, static_cast<size_t>(num)), true);
  if (BothIngredientsIn()) SetCollider(st02_mixer, false);
}

bool Manager02::BothIngredientsIn() const {
  return Shown(At(st02_set_ingredients, 0)) && Shown(At(st02_set_ingredients, 1));
}

void Manager02::UsePin() {
  if (!ItemSelected(kPin)) {
    TextShow("Stage", 6);
    return;
  }
  ItemUse(kPin);
  ClearEvent();
}

// ---- the mixer ----

mw::Routine Manager02::MixIngredients() {
  if (!BothIngredientsIn()) {
    TextShow("Stage", SpriteOn(st02_set_blade) ? 4 : 0);
    co_return;
  }
  EventMode(true);
  Play("st_mixier_01");
  SetActive(st02_switch, false);
  PlayForward(At(st02_set_ingredients, 0));
  PlayForward(At(st02_set_ingredients, 1));
  PlayForward(st02_mix);
  co_await mw::WaitSeconds{2};
  SetActive(st02_mix, false);
  for (mw::GameObject* juice : st02_juice) SetActive(juice, true);
  EventMode(false);
  TextShow("Stage", 6);
}

// ---- clear ----

void Manager02::ClearEvent() {
  if (ui && ui->tool) SetActive(ui->tool->top.obj, false);
  AdsBanner(true);
  ads_limiter = true;
  TextShow("Clear", 0);
  clear_flg = true;
}

void Manager02::Register() {
  mw::TypeRegistry::Register<Manager02>("Manager02")
      .Base<GameManager>()
      .Field("st02_key", &Manager02::st02_key)
      .Field("st02_tomato", &Manager02::st02_tomato)
      .Field("st02_box", &Manager02::st02_box)
      .Field("st02_garlic", &Manager02::st02_garlic)
      .Field("st02_pin", &Manager02::st02_pin)
      .Field("st02_blade", &Manager02::st02_blade)
      .Field("st02_lock", &Manager02::st02_lock)
      .Field("st02_box_open", &Manager02::st02_box_open)
      .Field("st02_set_blade", &Manager02::st02_set_blade)
      .Field("st02_mixer", &Manager02::st02_mixer)
      .Field("st02_switch", &Manager02::st02_switch)
      .Field("st02_set_ingredients", &Manager02::st02_set_ingredients)
      .Field("st02_mix", &Manager02::st02_mix)
      .Field("st02_juice", &Manager02::st02_juice)
      .Field("st02_input_obj", &Manager02::st02_input_obj)
      .Field("st02_input", &Manager02::st02_input)
      .Field("st02_input_btns", &Manager02::st02_input_btns)
      .Field("st02_kirakira", &Manager02::st02_kirakira)
      .Method("InputAction", &Manager02::InputAction)
      .Method("InputClear", &Manager02::InputClear)
      .Method("InputFaild", &Manager02::InputFaild)
      .Method("GetKey", &Manager02::GetKey)
      .Method("UseKey", &Manager02::UseKey)
      .Method("GetBox", &Manager02::GetBox)
      .Method("GetGarlic", &Manager02::GetGarlic)
      .Method("GetPin", &Manager02::GetPin)
      .Method("GetTomato", &Manager02::GetTomato)
      .Method("GetBlade", &Manager02::GetBlade)
      .Method("UseBlade", &Manager02::UseBlade)
      .Method("UseTomato", &Manager02::UseTomato)
      .Method("UseGarlic", &Manager02::UseGarlic)
      .Method("UsePin", &Manager02::UsePin);
}
