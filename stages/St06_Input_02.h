#pragma once
// The outfit panel of stage 6: tapped directly, key sound "btn_tap", checked by the stage's open button. It
// takes two answers: answer_text_01 (outfit A) raises clear every time; answer_text_02 (outfit B) raises
// clear2 once per scene run, and is wrong after that. Either locks the elements; a wrong code raises faild.
// The stage resets the panel to choose again, which in Sprite mode makes the elements tappable again.
#include <string>

#include "platform/core/SceneEvent.h"
#include "stages/Gimmic_ToggleObject.h"

class St06_Input_02 : public Gimmic_ToggleObject {
 public:
  std::string answer_text_01;
  std::string answer_text_02;
  bool answer_lock = false;  // answer_text_02 has been taken; never cleared
  mw::SceneEvent clear2;

  St06_Input_02() : Gimmic_ToggleObject("btn_tap", true) { reset_reopens_ = true; }

  static void Register();

 protected:
  void Judge(const std::string& code) override;
};
