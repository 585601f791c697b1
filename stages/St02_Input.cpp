/*
 * Registers the stage 2 panel with its inherited answer field.
 */
#include "stages/St02_Input.h"

void St02_Input::Register() {
  RegisterShared<St02_Input>("St02_Input").Field("answer_text", &Gimmic_ToggleObject::answer_text);
}
