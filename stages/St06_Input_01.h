#pragma once
// The toolbox's switch panel of stage 6: tapped directly, key sound "st_switch_03"; each switch has a
// companion coloured with it; a right code locks the switches.
#include "stages/Gimmic_ToggleObject.h"

class St06_Input_01 : public Gimmic_ToggleObject {
 public:
  St06_Input_01() : Gimmic_ToggleObject("st_switch_03", true) {}

  static void Register();
};
