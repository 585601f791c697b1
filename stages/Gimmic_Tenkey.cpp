/*
 * Collects keypad digits as text and compares them with the answer, either on a check key or when
 * the entry fills. TenkeyInput is the entry point and sends command keys on to the reset and the
 * check. input_text and input_cnt change together and the marks are redrawn from the count.
 */
#include "stages/Gimmic_Tenkey.h"

#include <algorithm>

#include "engine/Buzz.h"
#include "platform/core/Log.h"
#include "platform/widgets/Widget.h"

void Gimmic_Tenkey::TenkeyInput(int num) {
  // The two command numbers are handled before the digit path, which would otherwise append "101"
  // or "100" to the entry.
  if (num == kReset) {
    TenkeyReset();
    return;
  }
  if (num == kCheck) {
    TenkeyCheck();
    return;
  }
  if (num < 0) {
    mw::Log::Warning(Owner() + ": key " + std::to_string(num) + " is no digit");
    return;
  }
  if (input_cnt >= input_max) return;  // the code is complete: extra digits are dropped
  input_text += std::to_string(num);
  ++input_cnt;
  NumberDisplay();
  if (autocheck && input_cnt == input_max) TenkeyCheck();
}

void Gimmic_Tenkey::TenkeyCheck() {
  if (input_text == answer_text) {
    // Set before the event, so whatever clear calls already sees the flag.
    if (keeps_clear_flg_) clear_flg = true;
    clear.Invoke();
    return;
  }
  // Listeners of faild therefore find an empty entry. Without autocheck the wrong digits stay
  // until kReset.
  if (autocheck) TenkeyReset();
  Buzz::WrongCode();
  faild.Invoke();
}

void Gimmic_Tenkey::TenkeyReset() {
  input_cnt = 0;
  input_text.clear();
  for (mw::GameObject* mark : display_num) ShowMark(mark, false);
}

void Gimmic_Tenkey::NumberDisplay() {
  if (display_num.empty()) return;
  const int marks = static_cast<int>(display_num.size());
  if (input_cnt > marks)
    mw::Log::Warning(Owner() + ": " + std::to_string(input_cnt) + " digits but only " +
                     std::to_string(marks) + " marks");
  // Sets each mark anew from the count: with 4 marks and 2 digits, marks 0 and 1 are on and 2 and
  // 3 off.
  for (int i = 0; i < marks; ++i) ShowMark(display_num[i], i < input_cnt);
}

void Gimmic_Tenkey::ShowMark(mw::GameObject* mark, bool on) {
  if (!mark) return;
  if (auto* widget = mark->GetComponent<mw::Widget>())
    widget->SetEnabled(on);
  else
    mw::Log::Warning(Owner() + ": mark " + mark->name + " has nothing to show");
}

std::string Gimmic_Tenkey::Owner() const {
  return (typeName().empty() ? std::string("keypad") : typeName()) + " " + gameObject()->Path();
}

void Gimmic_Tenkey::Register() {
  RegisterShared<Gimmic_Tenkey>("Gimmic_Tenkey");
}
