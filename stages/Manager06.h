#pragma once
// Stage 6, the photo studio: the Coordinator's bow tie carries the colour code of the studio's toolbox;
// the spare flash bulb inside lets the Photographer work again, and Morwick picks an outfit for a
// portrait to lay at his grandfather's grave. The proper suit ends the stage with the photo; the
// Coordinator's glittery favourite gives a comic photo and one more go at the rack.
//
// The hero's portraits follow what he wears: while choosing, and in either outfit, every portrait entry
// of the hero takes the matching picture of st06_cloth_ui; nobody else's picture changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}
class St06_Input_02;

class Manager06 : public GameManager {
 public:
  mw::GameObject* st06_butterfly = nullptr;     // the bow tie in the shop's showcase
  mw::GameObject* st06_parts = nullptr;         // the spare flash bulb in the toolbox
  std::vector<mw::GameObject*> st06_cloth_obj;  // the rack: 0-1 the black suit (A), 2-3 the glitter suit (B)
  std::vector<std::string> st06_cloth_ui;       // hero pictures: 0 in A, 1 in B, 2 and 3 while choosing
  mw::GameObject* st06_inputshow = nullptr;     // the dressing screen that opens the outfit board
  mw::GameObject* st06_input_obj_01 = nullptr;  // the toolbox's colour lock, hidden when solved
  mw::GameObject* st06_input_obj_02 = nullptr;  // the outfit board, shown while choosing
  St06_Input_02* st06_input_02 = nullptr;
  mw::GameObject* st06_input_ok = nullptr;  // the board's "try it on" button
  mw::GameObject* st06_flash = nullptr;     // the camera flash, shown by the trigger word "shutter"

  // Trigger words of the entry now beginning: "change_screen" puts the story backdrop in front,
  // "shutter" takes the photo (music and rain stop, the flash), "bgm_event" starts the event music.
  void TapBtnAction() override;
  // Back or close, after the common handling: the first back shows the ways to the town and the church;
  // then the bulb's event after it was taken, the outfit board left without a choice, the stage clear.
  void BackBtnAction() override;
  // Arriving at the studio: the first visit rings the door bell and greets; a chosen outfit is
  // photographed once any greeting has been read.
  void LocationEvent(int screen_num) override;

  // The board's "try it on" button: dips it, then checks the outfit on the board.
  void InputAction();
  // 1: the toolbox's colour lock is right; 2: the black suit chosen; 3: the glitter suit chosen.
  void InputClear(int num);
  // The outfit on the board is no outfit (or the glitter suit a second time): "Stage" entry 2.
  void InputFaild();

  // Takes the bow tie: into the box selected, its close-up and "Item" entry 0.
  void GetButterfly();
  // Takes the flash bulb: into the box selected, its close-up and "Item" entry 2; the bulb's event
  // follows on the next back.
  void GetParts();

  static void Register();

 protected:
  // The common start, then the banner and the intro over its backdrop.
  mw::Routine StartSequence() override;
  // The common handling, then the stage's own objects by the name of the tapped 3D object.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;

 private:
  void Event_02();
  void InputShow();
  // Every portrait entry of the hero shows `plain`, except his happy one, which shows `happy`.
  void DressHero(const std::string& plain, const std::string& happy);
  // The hero's pictures back as they were when the board was opened.
  void UndressHero();
  // The picture st06_cloth_ui holds at `index`, "" when the scene gives none.
  std::string ClothPicture(size_t index) const;

  mw::Routine PushOpenBtn();
  mw::Routine ChangeCloth(int num);
  mw::Routine Event_01();
  // The studio's greeting is still to come or its text is still up.
  bool GreetingPending() const;
  // Waits until the greeting has run and its text is closed, then takes the photo: the clearing one
  // (`clear_photo`) or the one that sends Morwick back to the rack.
  mw::Routine AfterGreeting(bool clear_photo);
  mw::Routine OldCoordinate();
  mw::Routine ClearEvent();

 protected:
  // The stage's progress (protected so a test's subclass can read it).
  bool first_photo = false;   // the studio has been visited
  int32_t get_parts = 0;      // 1: bulb taken, its event due on the next back; 2: its event has run
  int32_t choice_cloth = 0;   // 1: the board is open; 2: an outfit was chosen; 0: left without a choice
  int32_t picture_flg = 0;    // 1: A chosen, the photo clears; 2: B chosen, the photo sends back; 3: clearing
  int32_t watch_picture = 0;  // 1: grandfather's portrait has its own text; 2: after the glitter photo
  mw::RoutineHandle greeting_;               // the studio's first-visit event
  std::vector<std::string> dress_at_board_;  // the hero's pictures when the board was opened
};
