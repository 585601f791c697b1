/*
 * Sorts an entered code into first answer, second answer or refusal; the lock is registered as
 * state, apart from the scene's fields.
 */
#include "stages/St06_Input_02.h"

void St06_Input_02::Judge(const std::string& code) {
  if (code == answer_text_01) {
    // Locked before the event, so a handler that resets the panel has the last word.
    SetElementColliders(false);
    clear.Invoke();
  } else if (code == answer_text_02 && !answer_lock) {
    SetElementColliders(false);
    answer_lock = true;  // before raising: a handler that checks again must not get outfit B twice
    clear2.Invoke();
  } else {
    Refuse();
  }
}

void St06_Input_02::Register() {
  RegisterShared<St06_Input_02>("St06_Input_02")
      .State("answer_lock", &St06_Input_02::answer_lock)
      .Field("answer_text_01", &St06_Input_02::answer_text_01)
      .Field("answer_text_02", &St06_Input_02::answer_text_02)
      .Field("clear2", &St06_Input_02::clear2)
      .Field("faild", &Gimmic_ToggleObject::faild);
}
