#pragma once
// Stage 8, the way down: the studio's parcel brings a locked box and the photo; the box's keypad gives
// the magnifying glass and the match; the handle's socket by the church carpet, found with the glass,
// takes the handle and opens the hole with the stairs; the tool pulls the three stakes off the coffin;
// the candles lit with the match in the right order show where the water is; taking the water ends the
// game: the clear is recorded and the ending is loaded.
//
// The script only decides; the scene holds every object, close-up, text and both panels' answers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class TweenAlpha;
}  // namespace mw
class St08_Input_01;
class St08_Input_02;
class UI_Fade;

class Manager08 : public GameManager {
 public:
  static constexpr int kPiles = 3;

  Manager08();

  mw::GameObject* st08_handle = nullptr;       // the handle, where the scene hides it
  mw::GameObject* st08_magnifying = nullptr;   // the magnifying glass, in the open box
  mw::GameObject* st08_tool = nullptr;         // the tool for the stakes
  mw::GameObject* st08_match = nullptr;        // the match, in the open box
  mw::GameObject* st08_water = nullptr;        // the water bottle, shown after the right candle order
  mw::GameObject* sc06_carpet = nullptr;       // the carpet over the hole, hidden when it is opened
  mw::GameObject* st08_stairs = nullptr;       // the stairs down, shown when the hole is opened
  std::vector<mw::GameObject*> st08_pile;      // the three stakes on the coffin
  mw::TweenAlpha* st08_water_mark = nullptr;   // the mark that lights up in the underground picture
  mw::GameObject* st08_fire_dummys = nullptr;  // the candles shown lit in the room after the right order
  std::vector<mw::GameObject*>
      st08_box_open;  // in the box's close-up: 0 open, 1 closed (collider off until solved)
  mw::GameObject* st08_set_handle =
      nullptr;  // the handle's socket by the carpet; its sprite is the fitted handle
  mw::GameObject* st08_input_obj_01 = nullptr;  // the box's keypad, hidden when solved
  St08_Input_01* st08_input_01 = nullptr;
  std::vector<mw::GameObject*> st08_input_btns;   // the keypad's keys, index = digit
  St08_Input_02* st08_input_02 = nullptr;         // the candle order
  std::vector<mw::GameObject*> st08_input_fires;  // the candle flames, index = candle number
  UI_Fade* white_fade = nullptr;                  // the white fade on the way to the ending

  // The tap button moved on: "bgm_stop" silences the music and the rain, "bgm_event" starts the event
  // music, "go_ending" leaves for the ending (once).
  void TapBtnAction() override;
  // Back or close, after the common handling, in this order: the first back shows the ways out and
  // starts the stage music; the parcel after the studio's bell; unsolved panels emptied (the candles
  // put out); the clear event after the water was taken.
  void BackBtnAction() override;
  // After the common handling: the first visit to the photo studio rings its bell.
  void LocationEvent(int screen_num) override;

  // A key of the box's keypad: the push routine, then digit `num` into the keypad.
  void InputAction(int num);
  // A candle flame tapped: with the match it is lit and its number goes into the candle order; without,
  // "Stage" entry 8.
  void InputAction2(int num);
  // Panel `num` accepted its code: 1 opens the box, 2 shows the water bottle.
  void InputClear(int num);
  // Panel `num` refused its code: 1 shows the wrong-code text, 2 puts every candle out.
  void InputFaild(int num);

  // The item handlers: each puts its item into the box selected, shows its close-up and its "Item" entry.
  void GetWrapping();
  void GetSetItems();  // the parcel opened: the box and the photo in one close-up
  void GetMagnifying();
  void GetHandle();
  void GetTool();
  void GetMatch();
  // Takes the box out of the item box once the glass and the matches are both out of it.
  void BoxEmptied();
  void GetWater();  // the last item: the clear event follows at the next back
  // The box of this stage shown open or closed, with its sound when `sound`.
  void St07_Strage_Open(bool open, bool sound);
  // The handle's socket tapped: the magnifying glass examines it, the handle opens the hole once it was
  // examined; anything else is the carpet's remark.
  void UseCarpetItems();
  // The socket's close-up tapped: the handle opens the hole; anything else does nothing.
  void UseHandle();
  // Stake `num` tapped: the tool pulls it; the third one frees the coffin. Without the tool, "Stage" 4.
  void UseTool(int num);

  static void Register();

 protected:
  // The common opening to the ending's music, then the banner and the intro text.
  mw::Routine StartSequence() override;
  // The common handling, then the stage's own objects by the name of the tapped 3D object.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;

 private:
  mw::Routine PushBtn(int num);
  mw::Routine OpenLockDoor();
  mw::Routine ShowWaterBottle();
  mw::Routine ClearEvent();
  mw::Routine GoEnding();
  mw::Routine KeepActionHidden();
  void HideActionButtons();
  void FireFaild();
  // Every flame out and tappable again.
  void FiresOut();
  // Whether panel 1 or 2 has accepted its code.
  bool BoxSolved() const;
  bool CandlesSolved() const;

  bool use_magnifying = false;  // the socket was examined with the magnifying glass
  int32_t event_flg = 0;        // 0 studio not visited; 1 bell rung, parcel at the next back; 2 done
  int32_t pile_cnt = 0;         // stakes pulled
  bool going_ending = false;    // "go_ending" has started the way out
};
