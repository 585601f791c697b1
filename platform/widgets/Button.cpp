#include "platform/widgets/Button.h"

#include "platform/input/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Widget.h"

namespace mw {

bool Button::Clickable() const {
  if (!is_enabled || !enabled()) return false;
  Collider* col = gameObject() ? gameObject()->GetComponent<Collider>() : nullptr;
  return !col || col->enabled();
}

void Button::OnPointerDown(Vec2) {
  if (!Clickable() || pressed_color == Color{1, 1, 1, 1} || tinted_) return;
  Widget* w = gameObject()->GetComponent<Widget>();
  if (!w) return;
  normal_ = w->color;
  w->color = {normal_.r * pressed_color.r, normal_.g * pressed_color.g, normal_.b * pressed_color.b,
              normal_.a * pressed_color.a};
  tinted_ = true;
}

void Button::OnPointerUp(Vec2) {
  Untint();
}

void Button::OnDisable() {
  Untint();
}

void Button::Untint() {
  if (!tinted_) return;
  tinted_ = false;
  if (Widget* w = gameObject()->GetComponent<Widget>()) w->color = normal_;
}

void Button::OnClick() {
  if (Clickable()) on_click.Invoke();
}

void Button::Register() {
  TypeRegistry::Register<Button>("Button")
      .Field("on_click", &Button::on_click)
      .Field("is_enabled", &Button::is_enabled)
      .Field("pressed_color", &Button::pressed_color)
      .Method("SetEnabled", &Button::SetEnabled);
}

}  // namespace mw
