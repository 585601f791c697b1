#pragma once
// Stage 1, the kitchen breakfast: find the glove, open shelf 2 with its switch code, lift the silver fork
// and knife with the glove, turn the device over to shake the apple out of its bottle, cut it and eat.
//
// The script only decides; the scene holds every object, close-up, text and the panel's answer. The
// item handlers and the push routine are written against the shared engine operations only, so later
// stages follow the same pattern with their own names.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class TweenAlpha;
}  // namespace mw
class St01_Input;
class Flip;

class Manager01 : public GameManager {
 public:
  mw::GameObject* st01_glove = nullptr;        // in the shoe box; hidden once taken
  mw::GameObject* st01_knife = nullptr;        // in shelf 2, under the fork
  mw::GameObject* st01_up_shelf_02 = nullptr;  // the switch lock on shelf 2, hidden when unlocked
  mw::GameObject* st01_folk = nullptr;         // the fork in shelf 2
  mw::GameObject* st01_folk_aside = nullptr;   // the fork set down on the upper shelf once lifted
  mw::GameObject* st01_mark = nullptr;         // the shopping list on the fridge (scene dressing only)
  std::vector<mw::TweenAlpha*> st01_apples;    // the falling apple, frame by frame
  mw::GameObject* st01_apple_dummy = nullptr;  // the apple still in its bottle
  mw::GameObject* st01_input_obj = nullptr;    // the switch panel, hidden when solved
  St01_Input* st01_input = nullptr;
  std::vector<mw::GameObject*> st01_input_btns;  // push buttons, index = switch number
  Flip* st01_flip = nullptr;                     // watches for the device turned over at the bottle

  // The tap button moved on: "bgm_stop" silences the music and the rain, "bgm_event" starts the event
  // music.
  void TapBtnAction() override;
  // Back or close, after the common handling: the first back shows the way to the town; then, in this
  // order, the stage clear, the clear event, and shelf 2 shown open again after the fork was lifted.
  void BackBtnAction() override;

  // A push button of the switch panel: sounds, dips the button for a moment, then steps switch `num`.
  void InputAction(int num);
  // The panel's code is right: unlocks shelf 2.
  void InputClear();
  // A wrong code needs no answer here: the switches just stay as they are.
  void InputFaild();
  // The device was turned over while the bottle's close-up was open: the apple falls out.
  void FlipTerminal();

  // Takes the glove: into the box selected, its close-up and "Item" entry 0.
  void GetGlove();
  // Takes the knife: into the box selected, its close-up and "Item" entry 2.
  void GetKnife();
  // Takes the fallen apple: into the box selected, its close-up and "Item" entry 4.
  void GetApple();
  // The fork: with the glove it is lifted (the knife under it becomes reachable) and shown in hand;
  // without, "Stage" entry 0.
  void UseGlove_01();
  // The knife: while the fork still lies across it, "Stage" entry 6 (the fork is in the way); after,
  // with the glove it is taken; without, "Stage" entry 0.
  void UseGlove_02();
  // The apple's close-up tapped: with the knife it is cut; anything else shows "Stage" entry 4.
  void UseKnife();

  static void Register();

 protected:
  // The opening: the room shown behind the fade, the clock's bell under event mode, the toolbars, the
  // banner and the intro text over the TextUp backdrop.
  mw::Routine StartSequence() override;
  // Keeps the flip detector watching exactly while the bottle's close-up is in front.
  void StageUpdate() override;
  // The common handling, then the stage's own objects by the name of the tapped 3D object.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;

 private:
  mw::Routine PushBtn(int num);
  mw::Routine OpenLockShelf();
  mw::Routine AppleFall();
  mw::Routine CutApple();
  mw::Routine ClearEvent();

  // 0: fork in the shelf; 1: just lifted, so the next back shows shelf 2 open again; 2: done.
  int32_t pickup_folk = 0;
};
