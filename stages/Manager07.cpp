/*
 * Turns taps on the storage, the book, the street lamp and the church door into items taken, items
 * used and doors that open, and brings the stage to its clear. Gimmic picks a handler by the
 * tapped object's name, while a solved dial reports to InputClear, which starts the unlocking.
 * Taking something only raises item_pickup or clear_event_flg; BackBtnAction acts on them, so the
 * follow-up waits until the player goes back. The clear therefore takes three backs after the
 * mask: ClearEvent, ClearEvent2, and then StartStageClear once ClearEvent2 has set clear_flg.
 */
#include "stages/Manager07.h"

#include "engine/ItemManager.h"
#include "engine/SceneOps.h"
#include "engine/ScreenManager.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using namespace scene_ops;

namespace {

// One string both puts an item in the box and tests for it later, so the handlers share these
// constants.
constexpr const char* kFlyer = "item_flyer_02";
constexpr const char* kMemo = "item_memo_01";
constexpr const char* kKey = "item_key_03";
constexpr const char* kBook = "item_book_01";
constexpr const char* kMask = "item_mask_01";
// Names two things at once: the object tapped in Gimmic and the close-up BackBtnAction brings
// back.
constexpr const char* kStorage = "St07_Storage";
constexpr int kChurch = 6;

}  // namespace

// ---- start ----

mw::Routine Manager07::StartSequence() {
  co_await GameManager::StartSequence();
  ShowIntro();
}

// ---- taps ----

void Manager07::Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) {
  GameManager::Gimmic(obj3d, obj2d);
  // A tap without a 3D object has had all its handling in the common call above.
  if (!obj3d) return;
  const std::string& name = obj3d->name;
  if (name == "St07_HintMemo") {
    UseMemo();
  } else if (name == "St07_Book") {
    GetBook();
  } else if (name == "Up_Book_Open") {
    // The object's name tells the state on show: a tap on the open book shuts it, a tap on the
    // closed one opens it.
    St07_Book_Open(kShut, kWithSound);
  } else if (name == "Up_Book_Close") {
    St07_Book_Open(kOpen, kWithSound);
  } else if (name == "St07_Storage_Close") {
    TextClose();
    St07_Strage_Open(kOpen, kWithSound);
  } else if (name == "St07_Storage_Open") {
    St07_Strage_Open(kShut, kWithSound);
  } else if (name == "St07_Memo") {
    GetMemo();
  } else if (name == "St07_Key") {
    GetKey();
  } else if (name == kStorage) {
    TextShow("Stage", 4);
  } else if (name == "St07_Input_02") {
    TextClose();
  } else if (name == "St07_DoorLock") {
    UseKey();
  } else if (name == "St07_Mask") {
    GetMask();
  } else if (name == "St07_Flyer") {
    GetFlyer();
  }
}

void Manager07::TapBtnAction() {
  GameManager::TapBtnAction();
  // Stage 7 lets the music die away instead of cutting it as the other stages do.
  if (TriggerWord() == "bgm_stop") StopMusic(0.5);
}

void Manager07::BackBtnAction() {
  GameManager::BackBtnAction();
  ShowWaysOut(true);
  if (clear_flg) StartStageClear();
  // The storage and the book stand in close-ups: a back shuts them as their close-up goes.
  if (PairOpen(st07_strage_open)) St07_Strage_Open(kShut, kSilent);
  if (PairOpen(st07_book_open)) St07_Book_Open(kShut, kSilent);
  if (SpriteOn(st07_hint)) {
    // The numbers only show while the memo lies in the light: it has to be laid down again.
    SetSprite(st07_hint, false);
    SetCollider(st07_hint, true);
  }
  // This has to follow the silent shutting above, which would otherwise close the doors just
  // opened here.
  if (item_pickup == 1) {
    // Back from the first thing taken out: the storage again, open.
    item_pickup = 2;
    UpscreenShow(kStorage, "upscreen");
    St07_Strage_Open(kOpen, kSilent);
  }
  // One back runs one step: a flag of 1 becomes 2 and needs another back to become 3.
  if (clear_event_flg == 2) {
    clear_event_flg = 3;
    StartRoutine("ClearEvent2", ClearEvent2());
  } else if (clear_event_flg == 1) {
    clear_event_flg = 2;
    StartRoutine("ClearEvent", ClearEvent());
  }
}

void Manager07::LocationEvent(int screen_num) {
  GameManager::LocationEvent(screen_num);
}

// ---- items ----

void Manager07::GetFlyer() {
  TakeItem(st07_flyer, kFlyer, 0);
}

void Manager07::GetMemo() {
  TakeItem(st07_memo, kMemo, 2);
}

void Manager07::GetKey() {
  // Only the first take moves 0 to 1. With the book first, the next back makes it 2, and taking
  // the key later leaves it at 2, so the storage is not brought back again.
  if (item_pickup == 0) item_pickup = 1;
  ItemUse(kBook);  // the key was what its hollow pages hid
  TakeItem(st07_key, kKey, 4);
}

void Manager07::GetBook() {
  if (item_pickup == 0) item_pickup = 1;
  TakeItem(st07_book, kBook, 6);
}

void Manager07::GetMask() {
  TakeItem(st07_mask, kMask, 8);
  // The clear is only marked here, so the mask's close-up and text can be read before the next
  // back starts ClearEvent.
  clear_event_flg = 1;
}

// The memo is not used up here, so it can be laid down again after each back until the storage's
// dial is solved.
void Manager07::UseMemo() {
  if (!ItemFits(kMemo)) {
    TextShow("Common_02", 10);
    return;
  }
  Play("st_paper_01");
  // Sprite and collider change together: BackBtnAction looks at the sprite alone, so a collider
  // switched off without it would stay off.
  SetSprite(st07_hint, true);
  SetCollider(st07_hint, false);
  TextShow("Stage", 2);
}

void Manager07::UseKey() {
  if (!ItemFits(kKey)) {
    TextShow("Common_01", 0);
    return;
  }
  ItemUse(kKey);
  StartRoutine("OpenLockDoor", OpenLockDoor());
}

// ---- storage and book ----

void Manager07::St07_Strage_Open(bool open, bool sound) {
  if (sound) Play("st_open_01");
  ShowPair(st07_strage_open, open);
}

void Manager07::St07_Book_Open(bool open, bool sound) {
  if (sound) Play("st_open_01");
  ShowPair(st07_book_open, open);
}

void Manager07::InputClear(int num) {
  // The storage needs a routine of its own because its lock stays in view and its doors swing open
  // at once; the book's clasp goes through the shared UnlockPiece.
  if (num == 1)
    StartRoutine("OpenLockStorage", OpenLockStorage());
  else if (num == 2) {
    ItemUse(kFlyer);  // its three windows were the clasp's pictures
    StartRoutine("OpenLockBook",
                 UnlockPiece("st_unlock_02", kBook, st07_input_obj_02, Element(st07_book_open, 1)));
  }
}

void Manager07::InputAction() {}

void Manager07::InputFaild() {}

mw::Routine Manager07::OpenLockStorage() {
  ItemUse(kMemo);  // the lamp's numbers are in the lock now
  co_await EventSound("st_unlock_01", 1);
  St07_Strage_Open(kOpen, kWithSound);
  TextShow("Common_01", 6);
  // From now on the doors open and shut at a tap; the dial lock stays on the frame, solved.
  SetCollider(Element(st07_strage_open, 1), true);
}

mw::Routine Manager07::OpenLockDoor() {
  if (screen) screen->church_lock = true;  // from now on the church door simply leads in
  co_await EventSound("st_unlock_01", 1);
  // LocationMove takes the screen as text, so 6 is passed as "6"; ClearMoveTo takes the number
  // itself.
  LocationMove(std::to_string(kChurch));
  UpscreenClose();
  UpscreenShow("TextShow", "upscreen");
  TextShow("Stage", 0);
}

// ---- clear ----

mw::Routine Manager07::ClearEvent() {
  BeginClearStep();
  co_await ClearMoveTo(kChurch);
  ShowClearText(0);
}

mw::Routine Manager07::ClearEvent2() {
  BeginClearStep();
  Play("st_shine_02");
  co_await mw::WaitSeconds{6};
  PlayMusic("bgm_event");
  UpscreenClose();
  ShowClearText(6);
  // Set last, after the six seconds' wait, so a back before this point cannot yet start the stage
  // clear.
  clear_flg = true;
}

// clear_event_flg and clear_flg are missing from the list because they are inherited and not
// members of this class.
void Manager07::Register() {
  mw::TypeRegistry::Register<Manager07>("Manager07")
      .Base<GameManager>()
      .State("item_pickup", &Manager07::item_pickup)
      .Field("st07_flyer", &Manager07::st07_flyer)
      .Field("st07_memo", &Manager07::st07_memo)
      .Field("st07_key", &Manager07::st07_key)
      .Field("st07_hint", &Manager07::st07_hint)
      .Field("st07_book", &Manager07::st07_book)
      .Field("st07_mask", &Manager07::st07_mask)
      .Field("st07_strage_open", &Manager07::st07_strage_open)
      .Field("st07_book_open", &Manager07::st07_book_open)
      .Field("st07_input_obj_01", &Manager07::st07_input_obj_01)
      .Field("st07_input_obj_02", &Manager07::st07_input_obj_02)
      .Method("InputClear", &Manager07::InputClear)
      .Method("InputAction", &Manager07::InputAction)
      .Method("InputFaild", &Manager07::InputFaild)
      .Method("GetFlyer", &Manager07::GetFlyer)
      .Method("GetMemo", &Manager07::GetMemo)
      .Method("GetKey", &Manager07::GetKey)
      .Method("GetBook", &Manager07::GetBook)
      .Method("GetMask", &Manager07::GetMask)
      .Method("UseMemo", &Manager07::UseMemo)
      .Method("UseKey", &Manager07::UseKey);
}
