/*
 * Registers the toolbox panel with its answer and companion fields.
 */
#include "stages/St06_Input_01.h"

void St06_Input_01::Register() {
  RegisterShared<St06_Input_01>("St06_Input_01")
      .Field("answer_text", &Gimmic_ToggleObject::answer_text)
      .Field("input_dummys", &Gimmic_ToggleObject::input_dummys);
}
