/*
 * Switches the active flag of the object the component sits on. Show, Hide and Toggle all end in
 * SetActiveSelf, and Register publishes the four methods under the names by which they can be
 * bound.
 */
#include "platform/widgets/ActiveSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace mw {

void ActiveSwitch::Show() {
  SetActiveSelf(true);
}
void ActiveSwitch::Hide() {
  SetActiveSelf(false);
}
void ActiveSwitch::Toggle() {
  SetActiveSelf(!gameObject()->activeSelf());
}
void ActiveSwitch::SetActiveSelf(bool active) {
  gameObject()->SetActive(active);
}

void ActiveSwitch::Register() {
  TypeRegistry::Register<ActiveSwitch>("ActiveSwitch")
      .Method("Show", &ActiveSwitch::Show)
      .Method("Hide", &ActiveSwitch::Hide)
      .Method("Toggle", &ActiveSwitch::Toggle)
      .Method("SetActiveSelf", &ActiveSwitch::SetActiveSelf);
}

}  // namespace mw
