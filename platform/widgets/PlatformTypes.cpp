/*
 * Registers the engine layer's component types in one pass, and later calls do nothing. A new
 * component type needs its own line in the list, placed after the type whose fields it takes over,
 * if there is one.
 */
#include "platform/widgets/PlatformTypes.h"

#include "platform/input/BoxCollider.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "platform/input/Collider.h"
#include "platform/widgets/ActiveSwitch.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/Widget.h"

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
  Widget::Register();  // before the widgets that copy its fields
  Panel::Register();
  Sprite::Register();
  // Label::Register calls Widget::Register itself, so Widget goes through registration a second
  // time here.
  Label::Register();
  Anchor::Register();
  ScrollView::Register();
  TweenAlpha::Register();
  TweenPosition::Register();
  TweenRotation::Register();
  TweenColor::Register();
  ActiveSwitch::Register();
}

}  // namespace mw
