/*
 * Turns pointer events into clicks and a temporary tint. A press multiplies the colour of the
 * Widget on the same object and saves the old one; release or disabling puts it back, with tinted_
 * marking that a saved colour is waiting. A click tests the button's state again before on_click
 * runs. BoundTo goes the other way and finds buttons by the handler text of their listeners.
 */
#include "platform/widgets/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Widget.h"

namespace mw {

bool Button::Clickable() const {
  if (!is_enabled || !enabled()) return false;
  Collider* col = gameObject() ? gameObject()->GetComponent<Collider>() : nullptr;
  return !col || col->enabled();
}

void Button::OnPointerDown(Vec2) {
  // Stops a second press from saving the already tinted colour as normal_.
  if (!Clickable() || pressed_color == Color{1, 1, 1, 1} || tinted_) return;
  Widget* w = gameObject()->GetComponent<Widget>();
  if (!w) return;
  normal_ = w->color;
  // A red of 0.8 with a pressed red of 0.5 shows as 0.4.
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

namespace {
// "Target/Path.Method(arg)" -> method and arg.
void SplitListener(const std::string& description, std::string& method, std::string& arg, bool& has_arg) {
  // The dot is looked for only before the parenthesis, so "Hud/Menu.Show(a.b)" gives method "Show"
  // and argument "a.b".
  size_t paren = description.find('(');
  std::string head = description.substr(0, paren);
  has_arg = paren != std::string::npos;
  arg = has_arg ? description.substr(paren + 1) : std::string();
  if (has_arg && !arg.empty() && arg.back() == ')') arg.pop_back();
  size_t dot = head.rfind('.');
  method = dot == std::string::npos ? head : head.substr(dot + 1);
}
}  // namespace

std::vector<Button*> Button::BoundTo(const std::string& handler) {
  std::vector<Button*> buttons;
  for (Scene* s : SceneManager::LoadedScenes())
    for (const auto& r : s->roots())
      if (!r->destroyPending()) r->GetComponentsInChildren<Button>(buttons, false);
  // A handler names the bound operation; failing that, the fixed argument of one shared operation.
  std::vector<Button*> bound;
  // A listener ending in ".Pick(3)" answers to "Pick" and "Pick(3)" in the first pass, and to "3"
  // only if that pass found no button at all.
  for (int by_arg = 0; by_arg < 2 && bound.empty(); ++by_arg)
    for (Button* b : buttons)
      for (const auto& l : b->on_click.listeners()) {
        std::string method, arg;
        bool has_arg = false;
        SplitListener(l.description, method, arg, has_arg);
        bool match = by_arg ? has_arg && arg == handler
                            : method == handler || (has_arg && method + "(" + arg + ")" == handler);
        if (match) {
          bound.push_back(b);
          // One match is enough, so a button with several matching listeners is listed once.
          break;
        }
      }
  return bound;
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
