/*
 * Registers the platform's component types once, in an order that puts a base type before the
 * types that copy its fields; calls after the first return at the flag. A new type with a base
 * belongs below that base.
 */
#include "platform/PlatformTypes.h"

#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/ActiveSwitch.h"
#include "platform/Anchor.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenColor.h"
#include "platform/TweenPosition.h"
#include "platform/TweenRotation.h"
#include "platform/Widget.h"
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
  Widget::Register();  // before the widgets that copy its fields
  Panel::Register();
  // Sprite registers Widget again itself, so Widget::Register has to tolerate repeated calls.
  Sprite::Register();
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
