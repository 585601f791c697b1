#pragma once
// Stage 4, setting out into the rain: the Servant joins as an item, reaches the flyer stuck up high, the
// calendar gives the town bin's code, the bin yields a candlestick with the broken umbrella under it, a
// candle in the candlestick lights up the dark bath and shows the tape, and the tape mends the umbrella.
//
// The script only decides; the scene holds every object, close-up, text and the panel's answer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}
class St04_Input;

class Manager04 : public GameManager {
 public:
  mw::GameObject* st04_calendar = nullptr;     // on the kitchen wall; hidden once taken
  mw::GameObject* st04_servant = nullptr;      // standing in the main room until he joins
  mw::GameObject* st04_flyer = nullptr;        // stuck up high in the main room, out of Morwick's reach
  mw::GameObject* st04_candlestick = nullptr;  // in the bin, on top of the umbrella
  mw::GameObject* st04_umbrella = nullptr;     // in the bin, under the candlestick
  mw::GameObject* st04_tape = nullptr;         // by the bath, only shown once the bath is lit
  std::vector<mw::GameObject*> st04_candle;    // two candle places: 0 picture, 1 tap target; 2, 3 the same
  mw::GameObject* st04_bath = nullptr;         // over the bath: its sprite is the candle glow, off at first
  mw::GameObject* st04_input_obj = nullptr;    // the bin's dial panel, hidden when solved
  St04_Input* st04_input = nullptr;
  mw::GameObject* st04_input_ok = nullptr;  // the panel's open button

  // The tap button moved on: "bgm_stop" silences the music and the rain, "bgm_event" starts the event
  // music, "get_servant" brings the stage music back and hands the Servant over.
  void TapBtnAction() override;
  // Back or close, after the common handling (which also releases an item box held for a text): the
  // first back shows the ways to the town and the church; then, in this order, the stage clear, the clear
  // text, and the bin shown open again after the candlestick.
  void BackBtnAction() override;

  // The open button: sounds, dips for a moment, then the panel compares its dials.
  void InputAction();
  // The dials are right: unlocks the bin.
  void InputClear();
  // The dials are wrong: "Common_01" entry 4.
  void InputFaild();

  // The Servant joins: into the box selected, his close-up replaces the open one; the text goes on.
  void GetServant();
  // The flyer tapped: the Servant fetches it; anything else shows "Stage" entry 0.
  void UseServant();
  // Takes the flyer (the Servant's turn is used up) and locks the item box until the next back.
  void GetFlyer();
  // Takes the calendar: its close-up and "Item" entry 16.
  void GetCalendar();
  // Takes the candlestick out of the bin; the umbrella under it becomes reachable.
  void GetCandleStick();
  // Takes the broken umbrella: its close-up and "Item" entry 10. While the candlestick still lies on
  // top of it, "Stage" entry 8 instead (the candlestick is in the way).
  void GetUmbrella();
  // Candle place `num` (0 or 2) tapped: with the candlestick its candle is taken and neither place answers
  // again; without, "Stage" entry 2.
  void UseCandleStick(int num);
  // The candle set in the candlestick: replaces the open close-up, "Item" entry 12.
  void GetCandle();
  // The bath tapped: with the candle it is lit and the tape shows; without, the bath's common remark.
  void UseCandle();
  // Takes the tape: its close-up replaces the open one, "Item" entry 14.
  void GetTape();
  // The umbrella's close-up tapped: with the tape selected both become the taped umbrella.
  void UseTape();
  // The tape's close-up tapped: with the umbrella selected both become the taped umbrella.
  void UseUmbrella();
  // The taped umbrella: "Item" entry 18, and the next back shows the clear text.
  void GetUmbrella2();

  static void Register();

 protected:
  // The common start, then the item box's close-ups stay silent until the Servant has joined.
  mw::Routine StartSequence() override;
  // The common handling, then the stage's own objects by the name of the tapped 3D object.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override;

 private:
  mw::Routine PushOpenBtn();
  void ClearEvent();
  // One close-up of the pair is open: with the other half selected, umbrella and tape are put together.
  void MendUmbrella(const char* other_half);

  // 0: in the bin; 1: just taken, so the next back shows the bin open again; 2: done.
  int32_t get_candlestick = 0;
  // 0: up high; 1: just taken, the item box is locked until the next back; 2: done.
  int32_t get_flyer = 0;
};
