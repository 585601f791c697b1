/*
 * Registers the box's keypad type, adding no fields of its own here.
 */
#include "stages/St08_Input_01.h"

void St08_Input_01::Register() {
  RegisterShared<St08_Input_01>("St08_Input_01");
}
