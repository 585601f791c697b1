/*
 * Registers the stage 1 panel with its answer and companion fields.
 */
#include "stages/St01_Input.h"

void St01_Input::Register() {
  RegisterShared<St01_Input>("St01_Input")
      .Field("answer_text", &Gimmic_ToggleObject::answer_text)
      .Field("input_dummys", &Gimmic_ToggleObject::input_dummys);
}
