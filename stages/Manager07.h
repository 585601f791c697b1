#pragma once
// Stage 7, the storage and the church: Grandfather's memo laid in the street lamp's light shows the
// numbers of his storage cupboard's dial lock; the cupboard holds the church key and the family book,
// whose clasp opens with the pictures on the church's flyer; the key opens the church, and the mask
// found there starts the two-step clear in the church.
//
// The script only decides; the scene holds every object, close-up, text and both dials' answers.
#include <cstdint>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}

class Manager07 : public GameManager {
 public:
  mw::GameObject* st07_flyer = nullptr;  // the church's flyer in the town
  mw::GameObject* st07_memo = nullptr;   // Grandfather's memo in the shoe box
  mw::GameObject* st07_key = nullptr;    // the church key, kept in the family book
  // The marked place under the street lamp: its sprite is the memo lit from below (off until the memo
  // is laid there), its collider the tap target (off while the picture shows).
  mw::GameObject* st07_hint = nullptr;
  mw::GameObject* st07_book = nullptr;  // the family book inside the storage
  mw::GameObject* st07_mask = nullptr;  // Grandfather's mask on a pew in the church
  // The storage's close-up: element 0 open, element 1 closed (its collider off until the dial is solved).
  std::vector<mw::GameObject*> st07_strage_open;
  // The book's close-up: element 0 open, element 1 closed (its collider off until the clasp is solved).
  std::vector<mw::GameObject*> st07_book_open;
  mw::GameObject* st07_input_obj_01 = nullptr;  // the storage's dial lock; it stays after solving
  mw::GameObject* st07_input_obj_02 = nullptr;  // the book's clasp dials, hidden once solved

  // The tap button moved on: "bgm_stop" fades the music out over 0.5 s.
  void TapBtnAction() override;
  // Back or close, after the common handling: the first back shows the ways to the town and the church;
  // then the stage clear; the storage and the book shut silently; the lamp's picture goes; after the
  // first take from the storage it is shown open again; and the clear event's next step.
  void BackBtnAction() override;
  void LocationEvent(int screen_num) override;

  // A dial lock is solved: 1 the storage's, 2 the book's clasp.
  void InputClear(int num);
  // The dials take their taps straight from the scene, and a wrong setting needs no answer: neither
  // does anything.
  void InputAction();
  void InputFaild();

  // Takes the flyer: into the box selected, its close-up and "Item" entry 0.
  void GetFlyer();
  // Takes the memo: "Item" entry 2.
  void GetMemo();
  // Takes the church key (from the family book's pages): "Item" entry 4; the first thing taken from the
  // storage or what it holds brings the storage back at the next back.
  void GetKey();
  // Takes the book from the storage: "Item" entry 6; as GetKey.
  void GetBook();
  // Takes the mask: "Item" entry 8, and the clear event waits for the next back.
  void GetMask();
  // The lamp's marked place: with the memo selected the hidden numbers show ("Stage" entry 2) and the
  // memo stays in the box; without, the lamp's remark ("Common_02" entry 10).
  void UseMemo();
  // The church door's lock: with the key it opens and the stage moves into the church; without,
  // "Common_01" entry 0.
  void UseKey();

  // Shows the storage open or closed; `sound` plays the door's creak.
  void St07_Strage_Open(bool open, bool sound);
  // Shows the book open or closed; `sound` plays the cover's creak.
  void St07_Book_Open(bool open, bool sound);

  static void Register();

 protected:
  // The common start, then the banner and the intro text.
  mw::Routine StartSequence() override;
  // The common handling, then the stage's own objects by the name of the tapped 3D object.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;

 private:
  mw::Routine OpenLockStorage();
  mw::Routine OpenLockDoor();
  mw::Routine ClearEvent();
  mw::Routine ClearEvent2();

  // 0: nothing taken from the storage; 1: the first thing just taken, so the next back shows the
  // storage open again; 2: done.
  int32_t item_pickup = 0;
};
