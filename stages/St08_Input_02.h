#pragma once
// The candle-order panel of stage 8: the stage's fire row passes each lit candle's number, so the entry is
// the order of lighting; a right order also sets clear_flg, so the stage stops resetting it.
#include "stages/Gimmic_Tenkey.h"

class St08_Input_02 : public Gimmic_Tenkey {
 public:
  St08_Input_02() : Gimmic_Tenkey(true) {}

  static void Register();
};
