#pragma once
// The box's switch panel of stage 2: fed by the stage's push buttons (which sound themselves), so no key
// sound; a right code leaves the switches tappable.
#include "stages/Gimmic_ToggleObject.h"

class St02_Input : public Gimmic_ToggleObject {
 public:
  St02_Input() : Gimmic_ToggleObject("", false) {}

  static void Register();
};
