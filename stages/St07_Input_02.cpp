/*
 * Registers the book's dial panel with its inherited answer field.
 */
#include "stages/St07_Input_02.h"

void St07_Input_02::Register() {
  RegisterShared<St07_Input_02>("St07_Input_02").Field("answer_text", &Gimmic_ToggleObject::answer_text);
}
