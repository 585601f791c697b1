#pragma once
// Stage 3, dressing for the rain: the wet suit from the town's bin, the rubber glove from the kitchen
// cupboard and the newspaper with the week's forecast; the forecast opens the shoe box's weather dial,
// the rain boots inside hide the bathroom key (it only drops out with the device turned over), and the
// goggles on the bathroom's silver rail come away only with the glove. With all four pieces of gear held
// the next back starts the three-step clear: suited up, a test in the shower, back to the rain.
//
// As in every stage the scene holds the objects, close-ups, texts and the dial's answer; the script only
// decides.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class TweenAlpha;
}  // namespace mw
class St03_Flip;

class Manager03 : public GameManager {
 public:
  mw::GameObject* st03_newspaper = nullptr;   // on the main room's floor
  std::vector<mw::GameObject*> st03_wetsuit;  // the sleeve out of the bin (lid shut, lid open), the suit in the bin
  mw::GameObject* st03_shoes = nullptr;       // the rain boots in shoe-box drawer 1
  std::vector<mw::GameObject*> st03_glove;    // the fingertips in the cupboard door, the glove inside
  mw::GameObject* st03_goggle = nullptr;      // on the bathroom's silver rail
  // Morwick's portraits once he wears the gear: [0] for every mood, [1] the happy one
  std::vector<std::string> st03_suit_ui;
  std::vector<mw::TweenAlpha*> st03_key_fall;  // the key dropping out of the boot, two frames
  mw::GameObject* st03_input_obj = nullptr;    // the weather dial on the shoe box, hidden when solved
  St03_Flip* st03_flip = nullptr;              // asked every frame while the boots' close-up is open

  // The tap button moved on: "shower" turns the shower on, "bgm_stop" silences the music and the rain.
  void TapBtnAction() override;
  // Back or close, after the common handling: the first back shows the way to the town; then the stage
  // clear, or the next step of the clear event (all gear held -> "Clear" 0 -> suited up -> the shower
  // stops).
  void BackBtnAction() override;
  // The scene goes away (any button that leaves it, or a retry): a shower still running stops with it.
  void OnDestroy() override;

  // The dial panel reports through the scene; its presses need no answer from the script.
  void InputAction();
  // The dial shows the right weather: drawer 1 of the shoe box unlocks.
  void InputClear();
  void InputFaild();
  // The device was turned over while the boots' close-up was open: the key drops out.
  void FlipShoes();

  // Takes the newspaper ("Item" 8); not part of the gear.
  void GetNewsPaper();
  // Takes the wet suit ("Item" 0).
  void GetWetSuit();
  // Takes the boots ("Item" 2).
  void GetShoes();
  // Takes the glove ("Item" 6).
  void GetGlove();
  // The goggles: with the glove they are taken, without, "Stage" entry 2.
  void UseGlove();
  // Takes the goggles ("Item" 10).
  void GetGoggle();
  // Takes the fallen key ("Item" 4); not part of the gear.
  void GetKey();
  // The bathroom door's padlock: the key opens it; anything else rattles ("Common_01" 0).
  void UseKey();

  static void Register();

 protected:
  // The common opening, then the banner and the intro.
  mw::Routine StartSequence() override;
  // While the key has not dropped yet, asks the flip detector once a frame if the boots' close-up is in
  // front.
  void StageUpdate() override;
  // The common handling, then the stage's own objects by the name of the tapped 3D object.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;

 private:
  // One more piece of gear taken: counted, then the common pick-up.
  void TakeGear(mw::GameObject* shown, const char* item_name, int entry);

  mw::Routine KeyFall();
  mw::Routine OpenLockShoeBox();
  mw::Routine OpenLockDoor();
  void ItemAllGet();
  mw::Routine ClearEvent();
  mw::Routine ClearEvent2();

  int32_t get_item = 0;  // gear taken: wet suit, boots, glove, goggles
};
