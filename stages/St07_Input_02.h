#pragma once
// The book's dial panel of stage 7: tapped directly, key sound "st_dial_01"; a right code locks the
// dials.
#include "stages/Gimmic_ToggleObject.h"

class St07_Input_02 : public Gimmic_ToggleObject {
 public:
  St07_Input_02() : Gimmic_ToggleObject("st_dial_01", true) {}

  static void Register();
};
