#pragma once
// The pouch's keypad of stage 5, fed by the stage's push buttons: the generic keypad under the name the
// stage scene places.
#include "stages/Gimmic_Tenkey.h"

class St05_Input_02 : public Gimmic_Tenkey {
 public:
  static void Register();
};
