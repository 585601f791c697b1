/*
 * Turns taps on named scene objects into the second stage's item puzzle. Gimmic picks a handler by
 * object name; the handler tests the selected item, uses it up or adds a new one, and switches
 * scene objects on or off. Those objects also serve as memory: later steps ask whether the garlic,
 * the fitted blade or the jug's contents are showing. Work that takes time runs as a named
 * routine. item_pickup carries a take from the shelf over to the next BackBtnAction, which also
 * starts the stage clear once clear_flg is set.
 */
#include "stages/Manager02.h"

#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/TweenAlpha.h"
#include "stages/St02_Input.h"

using namespace scene_ops;

namespace {

constexpr const char* kKey = "item_key_01";
constexpr const char* kTomato = "item_tomato_01";
constexpr const char* kBox = "item_box_01";
constexpr const char* kGarlic = "item_garlic_01";
constexpr const char* kPin = "item_pin_01";
constexpr const char* kBlade = "item_blade_01";
constexpr const char* kShelf = "Sc01_Shelf_01";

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

void Manager02::StageUpdate() {
  if (!st02_lock || !st02_lock_mark) return;
  // Compared on every update, so the small padlock follows whichever step hides the large one;
  // SetActive is called only when the two differ.
  if (st02_lock_mark->activeSelf() != st02_lock->activeSelf())
    st02_lock_mark->SetActive(st02_lock->activeSelf());
}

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
    St02_Box_Open(kOpen, kWithSound);
  } else if (name == "St02_Box_Open") {
    St02_Box_Open(kShut, kWithSound);
  } else if (name == "St02_Blade") {
    GetBlade();
  } else if (name == "St02_Set_Blade") {
    UseBlade();
  } else if (name == "St02_Mixer") {
    // Both are tried on the same tap and each looks only for its own item, so any other selection
    // passes through without effect or text.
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
  const std::string word = TriggerWord();
  if (word == "change_screen") {
    UpscreenChange("TextUp");
  } else if (word == "drink") {
    Play("st_drink_01");
  } else if (word == "ping") {
    Play("st_ping_01");
  } else if (word == "bell") {
    ResumeStageMusic();
    Play("st_bell_02");
  } else {
    MusicWord(word);
  }
}

void Manager02::BackBtnAction() {
  // The common handling must run first: it shuts what is in front, and the steps below then decide
  // what is shown in its place.
  GameManager::BackBtnAction();
  ShowWaysOut(false);
  if (clear_flg) StartStageClear();
  if (PairOpen(st02_box_open)) St02_Box_Open(kShut, kSilent);
  if (item_pickup == 1) {
    // The common back handling has just shut the shelf; the player goes back to what is left in it.
    item_pickup = 2;
    UpscreenShow(kShelf, "upscreen");
    Sc01_Shelf_Open_01(kOpen, kSilent);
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
  StartRoutine("OpenLockBox", UnlockPiece("st_unlock_01", kBox, st02_input_obj, Element(st02_box_open, 1)));
}

void Manager02::InputFaild() {}

void Manager02::St02_Box_Open(bool open, bool sound) {
  if (sound) Play("st_open_01");
  ShowPair(st02_box_open, open);
}

// ---- items ----

void Manager02::GetKey() {
  TakeItem(st02_key, kKey, 0);
}

void Manager02::UseKey() {
  if (!ItemFits(kKey)) {
    TextShow("Common_01", 0);
    return;
  }
  // Used up before the routine starts, so the key is already gone while the unlocking plays.
  ItemUse(kKey);
  // Once open, the shelf's closed door opens it like any other piece of furniture.
  StartRoutine("OpenLockShelf", UnlockPiece("st_unlock_01", kShelf, st02_lock,
                                            up_screen ? Element(up_screen->sc01_shelf_01_open, 1) : nullptr));
}

void Manager02::GetBox() {
  // Set before ShelfCheck, which may overrule it: with the garlic or the pick still there it stays
  // 1 and the next back reopens the shelf; with the box taken last it becomes 2 and the shelf is
  // not shown again.
  item_pickup = 1;
  TakeItem(st02_box, kBox, 2);
  ShelfCheck();
}

void Manager02::GetGarlic() {
  item_pickup = 1;
  // Hidden by hand, because GetPin and ShelfCheck test its visibility; TakeItem therefore gets no
  // object. The pick's collider is switched on in the same step.
  SetActive(st02_garlic, false);
  SetCollider(st02_pin, true);
  SetActive(st02_kirakira, true);
  TakeItem(nullptr, kGarlic, 4);
  ShelfCheck();
}

void Manager02::GetPin() {
  if (Shown(st02_garlic)) {
    TextShow("Stage", 8);  // the garlic still lies on top of it
    return;
  }
  // Unlike the box and the garlic, the pick leaves nothing pending: the shelf is not shown again for it.
  TakeItem(st02_pin, kPin, 6);
  ShelfCheck();
}

// Must run after the taken object has been hidden, otherwise it would still count as there. The
// garlic cannot be the last to go, since GetPin refuses while it is shown.
void Manager02::ShelfCheck() {
  if (!Shown(st02_box) && !Shown(st02_garlic) && !Shown(st02_pin)) item_pickup = 2;
}

void Manager02::GetTomato() {
  SetActiveAll(st02_tomato, false);
  TakeItem(nullptr, kTomato, 8);
}

void Manager02::GetBlade() {
  SetActive(st02_blade, false);
  ItemUse(kBox);
  TakeItem(nullptr, kBlade, 10);
}

void Manager02::UseBlade() {
  if (!ItemFits(kBlade)) {
    TextShow("Stage", 0);
    return;
  }
  Play("st_set_01");
  ItemUse(kBlade);
  // The sprite doubles as the record that the blade is in: MixIngredients reads it to choose its
  // text. The collider goes off so that the place takes no second tap.
  SetSprite(st02_set_blade, true);
  SetCollider(st02_set_blade, false);
  SetActive(st02_jug_aside, false);
  SetActive(st02_mixer, true);
  TextShow("Stage", 2);
}

// Silent on a mismatch, because Gimmic calls UseGarlic for the same tap; a refusal here would also
// appear when the garlic is selected.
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
  SetActive(Element(st02_set_ingredients, num), true);
  // Tomato first: num 1 shows element 1, element 0 is still hidden and the jug stays tappable.
  // Garlic next: num 0 completes the pair and the collider goes off.
  if (BothIngredientsIn()) SetCollider(st02_mixer, false);
}

bool Manager02::BothIngredientsIn() const {
  return Shown(Element(st02_set_ingredients, 0)) && Shown(Element(st02_set_ingredients, 1));
}

void Manager02::UsePin() {
  if (!ItemFits(kPin)) {
    TextShow("Stage", 6);
    return;
  }
  ItemUse(kPin);
  SetActive(st02_juice_pick, true);  // the clear text admires it in the glass
  ShowClearNow(false);               // over the juice
}

// ---- the mixer ----

mw::Routine Manager02::MixIngredients() {
  if (!BothIngredientsIn()) {
    // Entry 4 when the blade is in but an ingredient is missing; entry 0 when the blade is missing
    // too, the same text UseBlade shows for a wrong item.
    TextShow("Stage", SpriteOn(st02_set_blade) ? 4 : 0);
    co_return;
  }
  // Event mode is entered after the only early return, so a run that switches it on also goes on
  // to the call that switches it off.
  EventMode(true);
  Play("st_mixier_01");
  SetCollider(st02_switch, false);  // the button stays on the base; it has done its work
  PlayForward(Element(st02_set_ingredients, 0));
  PlayForward(Element(st02_set_ingredients, 1));
  PlayForward(st02_mix);
  // The whirl is hidden outright after this wait, so the time has to cover its fade.
  co_await mw::WaitSeconds{2};
  SetActive(st02_mix, false);
  for (mw::GameObject* juice : st02_juice) SetActive(juice, true);
  EventMode(false);
  TextShow("Stage", 6);
}

void Manager02::Register() {
  // Each entry pairs a text name with a member pointer, and the compiler does not check that the
  // two agree. item_pickup is entered as State, apart from the scene references entered as Field.
  mw::TypeRegistry::Register<Manager02>("Manager02")
      .Base<GameManager>()
      .State("item_pickup", &Manager02::item_pickup)
      .Field("st02_key", &Manager02::st02_key)
      .Field("st02_tomato", &Manager02::st02_tomato)
      .Field("st02_box", &Manager02::st02_box)
      .Field("st02_garlic", &Manager02::st02_garlic)
      .Field("st02_pin", &Manager02::st02_pin)
      .Field("st02_blade", &Manager02::st02_blade)
      .Field("st02_lock", &Manager02::st02_lock)
      .Field("st02_lock_mark", &Manager02::st02_lock_mark)
      .Field("st02_box_open", &Manager02::st02_box_open)
      .Field("st02_set_blade", &Manager02::st02_set_blade)
      .Field("st02_mixer", &Manager02::st02_mixer)
      .Field("st02_jug_aside", &Manager02::st02_jug_aside)
      .Field("st02_switch", &Manager02::st02_switch)
      .Field("st02_set_ingredients", &Manager02::st02_set_ingredients)
      .Field("st02_mix", &Manager02::st02_mix)
      .Field("st02_juice", &Manager02::st02_juice)
      .Field("st02_input_obj", &Manager02::st02_input_obj)
      .Field("st02_input", &Manager02::st02_input)
      .Field("st02_input_btns", &Manager02::st02_input_btns)
      .Field("st02_kirakira", &Manager02::st02_kirakira)
      .Field("st02_juice_pick", &Manager02::st02_juice_pick)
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
