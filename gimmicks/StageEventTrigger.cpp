/*
 * Keeps two flags between pointer callbacks: state_flg gates hold and exit, and dubclick_flg
 * decides whether a press counts as single or double. A short routine closes the double-press
 * window.
 */
#include "gimmicks/StageEventTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

void StageEventTrigger::OnPointerDown(mw::Vec2) {
  state_flg = true;
  // The flag is changed before the event, so listeners already see the new state.
  if (dubclick_flg) {
    dubclick_flg = false;
    On_DubClick.Invoke();
  } else {
    dubclick_flg = true;
    On_Press.Invoke();
  }
  // Checked after the events, because a listener may have switched the object off.
  if (gameObject()->activeInHierarchy()) StartRoutine("CloseDoublePress", CloseDoublePress());
}

mw::Routine StageEventTrigger::CloseDoublePress() {
  co_await mw::WaitSeconds{kDoublePressSeconds};
  dubclick_flg = false;
}

void StageEventTrigger::OnPointerUp(mw::Vec2) {
  state_flg = false;
  On_Release.Invoke();
}

void StageEventTrigger::OnPointerOver() {
  if (state_flg) On_Hold.Invoke();
}

void StageEventTrigger::OnPointerExit() {
  // Clearing state_flg ends the holds, yet a later release still raises On_Release, which does not
  // test the flag.
  if (!state_flg) return;
  state_flg = false;
  On_Exit.Invoke();
}

void StageEventTrigger::OnDisable() {
  if (gameObject()->activeInHierarchy()) return;  // only the component was switched off
  state_flg = false;
  dubclick_flg = false;
}

void StageEventTrigger::Register() {
  mw::TypeRegistry::Register<StageEventTrigger>("StageEventTrigger")
      .Field("On_Press", &StageEventTrigger::On_Press)
      .Field("On_Release", &StageEventTrigger::On_Release)
      .Field("On_Hold", &StageEventTrigger::On_Hold)
      .Field("On_Exit", &StageEventTrigger::On_Exit)
      .Field("On_DubClick", &StageEventTrigger::On_DubClick);
}
