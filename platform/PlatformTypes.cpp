#include "platform/PlatformTypes.h"

#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/TextInput.h"

namespace mw {

void RegisterPlatformTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Camera::Register();
  Collider::Register();  // before the boxes: they copy its fields
  BoxCollider2D::Register();
  BoxCollider::Register();
  Button::Register();
  TextInput::Register();
}

}  // namespace mw
