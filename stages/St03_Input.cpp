/*
 * Registers the stage 3 panel with its inherited answer field.
 */
#include "stages/St03_Input.h"

void St03_Input::Register() {
  RegisterShared<St03_Input>("St03_Input").Field("answer_text", &Gimmic_ToggleObject::answer_text);
}
