#pragma once
// The box's keypad of stage 8: fed by the stage's push buttons; a right code also sets clear_flg, so the
// stage stops resetting it when the player goes back.
#include "stages/Gimmic_Tenkey.h"

class St08_Input_01 : public Gimmic_Tenkey {
 public:
  St08_Input_01() : Gimmic_Tenkey(true) {}

  static void Register();
};
