#pragma once
// The shelf's switch panel of stage 1: fed by the stage's push buttons (which sound themselves), so no
// key sound; each switch has a companion coloured with it; a right code leaves the switches tappable.
#include "stages/Gimmic_ToggleObject.h"

class St01_Input : public Gimmic_ToggleObject {
 public:
  St01_Input() : Gimmic_ToggleObject("", false) {}

  static void Register();
};
