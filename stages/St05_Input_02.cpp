/*
 * Registers the pouch's keypad type, adding no fields of its own here.
 */
#include "stages/St05_Input_02.h"

void St05_Input_02::Register() {
  RegisterShared<St05_Input_02>("St05_Input_02");
}
