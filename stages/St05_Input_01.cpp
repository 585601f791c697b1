/*
 * Registers this stage 5 toggle panel with its inherited answer field.
 */
#include "stages/St05_Input_01.h"

void St05_Input_01::Register() {
  RegisterShared<St05_Input_01>("St05_Input_01").Field("answer_text", &Gimmic_ToggleObject::answer_text);
}
