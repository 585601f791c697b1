#pragma once
// The bin's switch panel of stage 4: tapped directly, key sound "st_switch_02", checked by the stage's open
// button; a wrong code raises faild; a right code leaves the switches tappable.
#include "stages/Gimmic_ToggleObject.h"

class St04_Input : public Gimmic_ToggleObject {
 public:
  St04_Input() : Gimmic_ToggleObject("st_switch_02", false) {}

  static void Register();
};
