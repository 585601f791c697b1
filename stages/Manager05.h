#pragma once
// Stage 5, the shop: so that nobody in town recognises a vampire, Morwick puts a disguise together in the
// empty shop. The showcase's colour dial gives up the glasses and the wig, the mirror glass from the
// town's bin shows the pouch's keypad code, and the pouch holds the foundation. With all three in hand the
// next back shows the "Clear" text, the one after that the disguise, and the one after that the clear.
//
// The script only decides; the scene holds every object, close-up, text and both panels' answers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"
#include "ui/UI_Character.h"

namespace mw {
class GameObject;
}
class St05_Input_02;

class Manager05 : public GameManager {
 public:
  mw::GameObject* st05_items = nullptr;       // glasses and wig on the showcase shelf, taken together
  mw::GameObject* st05_pouch = nullptr;       // the make-up pouch on the counter
  mw::GameObject* st05_foundation = nullptr;  // inside the pouch's open view
  std::vector<mw::GameObject*> st05_glass;    // the mirror glass in the bin, with the lid shut and open
  mw::GameObject* st05_set_glass = nullptr;   // the empty mirror frame; its sprite shows the glass set
  // In the pouch's close-up: 0 the pouch open, 1 closed (its collider off until the keypad is solved).
  std::vector<mw::GameObject*> st05_up_pouch_open;
  mw::GameObject* st05_input_obj_01 = nullptr;  // the showcase's colour dial, hidden when solved
  mw::GameObject* st05_input_obj_02 = nullptr;  // the pouch's keypad, hidden when solved
  St05_Input_02* st05_input_02 = nullptr;
  std::vector<mw::GameObject*> st05_input_btns;  // keypad buttons, index = digit
  // The portrait table once the disguise is on (glasses, wig, no fangs); the text window takes it while
  // the screen is dark in the clear event. Empty: the portraits stay as they are.
  std::vector<UI_Character::Character> st05_disguise;

  // The tap button moved on: "bgm_stop" silences the music and the rain, "bgm_event" starts the event
  // music, "block_off" gives back the toolbar and the close-ups the unlocked showcase held.
  void TapBtnAction() override;
  // Back or close, after the common handling (which also gives back the item box the shop's first-visit
  // text held): the first back shows the ways out; then the stage clear, the showcase's hold let go with
  // its text, the pouch shown shut again, and the "Clear" text once the disguise is complete or the clear
  // event after it.
  void BackBtnAction() override;
  // The first arrival in the shop rings its door bell and shows "Event_01".
  void LocationEvent(int screen_num) override;

  // A keypad button: sounds, dips the button for a moment, then enters digit `num`.
  void InputAction(int num);
  // A panel's code is right: 1 the showcase's dial, 2 the pouch's keypad.
  void InputClear(int num);
  // The keypad's code is wrong: "Common_01" entry 4.
  void InputFaild();

  // Takes the glasses and the wig together: both into the box, their close-up and "Item" entry 0.
  void GetSt05Items();
  // Takes the pouch: its close-up (with the keypad) and "Item" entry 2.
  void GetPouch();
  // Takes the foundation out of the opened pouch, which is used up: its close-up and "Item" entry 4.
  void GetFoundation();
  // Takes the mirror glass out of the bin: its close-up and "Item" entry 6.
  void GetGlass();
  // The empty mirror frame: with the glass selected it is set ("Stage" entry 2); else "Stage" entry 0.
  void UseGlass();
  // Shows the pouch in its close-up open (`open`) or shut; `sound` plays the zipper.
  void St05_Pouch_Open(bool open, bool sound);

  static void Register();

 protected:
  // The common opening: the banner and the intro text over the TextUp backdrop.
  mw::Routine StartSequence() override;
  // The common handling, then the stage's own objects by the name of the tapped 3D object.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;

 private:
  mw::Routine PushBtn(int num);
  mw::Routine OpenLockShowCase();
  // The pouch's keypad solved: the common unlock, then the zip opens by itself.
  mw::Routine OpenLockPouch();
  mw::Routine ClearEvent();
  // The clear text once glasses, wig and foundation are all in the box.
  void ItemAllGet();
  // The unlocked showcase's hold on the toolbar and the close-ups: on while its text runs; off by the
  // text's "block_off", or when the text closes without reaching it.
  void ShowcaseHold(bool on);

  // Disguise items taken: glasses and wig count 2, the foundation 1; 4 once the clear text is up.
  int32_t get_item_event = 0;
  // 0: shop not visited yet; 1: its text is up and the item box held until the next back; 2: done.
  int32_t first_cloth = 0;
  bool showcase_hold = false;
};
