#pragma once
// The shoe box's dial panel of stage 3: tapped directly, key sound "st_dial_01"; a right code leaves the
// dials tappable (the stage hides the panel).
#include "stages/Gimmic_ToggleObject.h"

class St03_Input : public Gimmic_ToggleObject {
 public:
  St03_Input() : Gimmic_ToggleObject("st_dial_01", false) {}

  static void Register();
};
