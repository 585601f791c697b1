#pragma once
// The keypad panel: digits are appended to input_text until input_max of them are entered; marks in
// display_num show how many (never which). Key numbers: a digit to append, kCheck to compare now, kReset to
// empty the entry. A right code raises `clear`, a wrong one `faild` (an auto-checking keypad empties itself
// first). The entry survives closing the upscreen; only a reset empties it.
//
// The stage keypads (St05_Input_02, St08_Input_01, St08_Input_02) are this class; the stage-8 ones also
// keep clear_flg, which their stage reads when the player goes back.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

class Gimmic_Tenkey : public mw::Component {
 public:
  static constexpr int kCheck = 100;
  static constexpr int kReset = 101;

  std::vector<mw::GameObject*> tenkey_obj;   // the keys; kept for the scene, which wires their taps
  std::vector<mw::GameObject*> display_num;  // entry marks: mark i shows while more than i digits are in
  std::string input_text;                    // the digits entered so far
  std::string answer_text;
  int input_cnt = 0;       // digits entered
  int input_max = 0;       // length of the code
  bool autocheck = false;  // compare as soon as input_max digits are in
  bool clear_flg = false;  // the code was accepted (kept by the stage-8 keypads only)
  mw::SceneEvent clear;
  mw::SceneEvent faild;

  // The generic keypad: it does not keep clear_flg.
  Gimmic_Tenkey() : Gimmic_Tenkey(false) {}

  // A key: kReset empties the entry, kCheck compares, a digit (0 and up) is appended unless the entry is
  // full, then compared when autocheck is on and the entry has just filled. A negative number is logged and
  // ignored.
  void TenkeyInput(int num);
  // Compares input_text with answer_text: right sets clear_flg (stage-8 keypads) and raises clear; wrong
  // empties the entry first when autocheck is on, then raises faild.
  void TenkeyCheck();
  // Empties the entry and hides every mark.
  void TenkeyReset();

  static void Register();

 protected:
  // A stage keypad's data: whether it keeps clear_flg.
  explicit Gimmic_Tenkey(bool keeps_clear_flg) : keeps_clear_flg_(keeps_clear_flg) {}

  // Registers the fields and operations every keypad shares under `name`.
  template <class T>
  static mw::TypeBuilderFor<T> RegisterShared(const std::string& name);

 private:
  // Shows marks 0 .. input_cnt - 1 and hides the others.
  void NumberDisplay();
  void ShowMark(mw::GameObject* mark, bool on);
  std::string Owner() const;

  bool keeps_clear_flg_;
};

template <class T>
mw::TypeBuilderFor<T> Gimmic_Tenkey::RegisterShared(const std::string& name) {
  auto builder = mw::TypeRegistry::Register<T>(name);
  builder.Field("tenkey_obj", &Gimmic_Tenkey::tenkey_obj)
      .State("input_text", &Gimmic_Tenkey::input_text)
      .State("input_cnt", &Gimmic_Tenkey::input_cnt)
      .State("clear_flg", &Gimmic_Tenkey::clear_flg)
      .Field("display_num", &Gimmic_Tenkey::display_num)
      .Field("answer_text", &Gimmic_Tenkey::answer_text)
      .Field("input_max", &Gimmic_Tenkey::input_max)
      .Field("autocheck", &Gimmic_Tenkey::autocheck)
      .Field("clear", &Gimmic_Tenkey::clear)
      .Field("faild", &Gimmic_Tenkey::faild)
      .Method("TenkeyInput", &Gimmic_Tenkey::TenkeyInput)
      .Method("TenkeyCheck", &Gimmic_Tenkey::TenkeyCheck)
      .Method("TenkeyReset", &Gimmic_Tenkey::TenkeyReset);
  return builder;
}
