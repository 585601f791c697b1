/*
 * Registers the candle panel type, adding no fields of its own here.
 */
#include "stages/St08_Input_02.h"

void St08_Input_02::Register() {
  RegisterShared<St08_Input_02>("St08_Input_02");
}
