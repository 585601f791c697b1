/*
 * Registers the stage 4 panel with its answer and failure event.
 */
#include "stages/St04_Input.h"

void St04_Input::Register() {
  RegisterShared<St04_Input>("St04_Input")
      .Field("answer_text", &Gimmic_ToggleObject::answer_text)
      .Field("faild", &Gimmic_ToggleObject::faild);
}
