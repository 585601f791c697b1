#pragma once
// Stage 2, the red drink: the key opens shelf 1's padlock; the shelf holds the recipe box, the garlic and,
// under the garlic, a cocktail pick; the box's dial lock gives up the mixer's blade; with the blade fitted
// the jug takes the tomato and the garlic, the switch mixes them, and the pick on the juice finishes it.
//
// The script only decides; the scene holds every object, close-up, text and the box's code.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}
class St02_Input;

class Manager02 : public GameManager {
 public:
  mw::GameObject* st02_key = nullptr;          // the key lying in the main room
  std::vector<mw::GameObject*> st02_tomato;    // the tomato in the kitchen and in the counter's close-up
  mw::GameObject* st02_box = nullptr;          // the recipe box on shelf 1
  mw::GameObject* st02_garlic = nullptr;       // the garlic on shelf 1
  mw::GameObject* st02_pin = nullptr;          // the pick under the garlic
  mw::GameObject* st02_blade = nullptr;        // the blade inside the box
  mw::GameObject* st02_lock = nullptr;         // shelf 1's padlock, hidden when unlocked
  mw::GameObject* st02_lock_mark = nullptr;    // the same padlock drawn small on the kitchen's cabinet
  std::vector<mw::GameObject*> st02_box_open;  // 0 the box open, 1 the box closed (collider off until solved)
  mw::GameObject* st02_set_blade =
      nullptr;                           // the mixer base's blade place; its sprite shows the fitted blade
  mw::GameObject* st02_mixer = nullptr;  // the jug, shown once the blade is in; deaf once it is full
  mw::GameObject* st02_jug_aside = nullptr;           // the same jug standing beside the base until then
  mw::GameObject* st02_switch = nullptr;              // the mixer's switch, hidden while mixing
  std::vector<mw::GameObject*> st02_set_ingredients;  // 0 the garlic in the jug, 1 the tomato in the jug
  mw::GameObject* st02_mix = nullptr;                 // the whirl while mixing
  std::vector<mw::GameObject*> st02_juice;            // the juice, shown after mixing
  mw::GameObject* st02_input_obj = nullptr;           // the box's dial lock, hidden when solved
  St02_Input* st02_input = nullptr;
  std::vector<mw::GameObject*> st02_input_btns;  // the dials, index = dial number
  mw::GameObject* st02_kirakira = nullptr;       // the sparkle on the pick once the garlic is gone
  mw::GameObject* st02_juice_pick = nullptr;     // the pick standing in the glass once it is used

  // The tap button moved on: "change_screen" puts the story backdrop up, "drink" and "ping" sound, "bell"
  // brings the music and the rain back with the clock's bell, "bgm_stop" silences them.
  void TapBtnAction() override;
  // Back or close, after the common handling: the first back shows the way to the town; then the stage
  // clear, the open box shown closed again, and shelf 1 shown open again after a take from it.
  void BackBtnAction() override;
  void LocationEvent(int screen_num) override;

  // A dial of the box's lock: sounds, dips the dial for a moment, then turns dial `num`.
  void InputAction(int num);
  // The box's code is right: unlocks the box.
  void InputClear();
  // A wrong code needs no answer here: the dials just stay as they are.
  void InputFaild();

  // Takes the key: "Item" entry 0.
  void GetKey();
  // Shelf 1's padlock: the key opens it; anything else shows "Common_01" entry 0.
  void UseKey();
  // Takes the recipe box from shelf 1: "Item" entry 2; the shelf is shown again on the next back.
  void GetBox();
  // Takes the garlic from shelf 1, uncovering the sparkling pick: "Item" entry 4.
  void GetGarlic();
  // Takes the pick: "Item" entry 6; while the garlic still lies on top of it, "Stage" entry 8.
  void GetPin();
  // Takes the tomato (both its views go): "Item" entry 8.
  void GetTomato();
  // Takes the blade out of the open box, which is used up: "Item" entry 10.
  void GetBlade();
  // The mixer's blade place: the blade fits ("Stage" entry 2, the jug appears); anything else "Stage" 0.
  void UseBlade();
  // The jug: the tomato goes in when selected; anything else is ignored.
  void UseTomato();
  // The jug: the garlic goes in when selected; anything else is ignored.
  void UseGarlic();
  // The juice: the pick finishes it and clears the stage; anything else shows "Stage" entry 6.
  void UsePin();

  // Shows the box open or closed (with the open sound when `sound`).
  void St02_Box_Open(bool open, bool sound);
  // Puts ingredient `num` (0 garlic, 1 tomato) into the jug; a full jug takes no more taps.
  void St02_SetMixier(int num);

  static void Register();

 protected:
  // The common opening, then the banner and the intro text.
  mw::Routine StartSequence() override;
  // Once the clear has begun the stage takes no taps, so nothing can replace the final text; before
  // that, the common handling and then the stage's own objects by the name of the tapped 3D object.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;
  // The cabinet's small padlock in the kitchen shows while the close-up's does.
  void StageUpdate() override;

 private:
  mw::Routine PushBtn(int num);
  mw::Routine MixIngredients();
  // After a take from shelf 1: with the box, the garlic and the pick all gone nothing is left to show.
  void ShelfCheck();
  bool BothIngredientsIn() const;

  // 1: something was just taken from shelf 1, so the next back shows the shelf open again; 2: nothing
  // pending. Starts at 0.
  int32_t item_pickup = 0;
};
