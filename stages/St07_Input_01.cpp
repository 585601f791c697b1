/*
 * Registers this stage 7 toggle panel with its inherited answer field.
 */
#include "stages/St07_Input_01.h"

void St07_Input_01::Register() {
  RegisterShared<St07_Input_01>("St07_Input_01").Field("answer_text", &Gimmic_ToggleObject::answer_text);
}
