#pragma once
// A tappable button: raises on_click when tapped (pressed and released over its collider) while the
// button is enabled and its collider is switched on. While pressed it can tint the Widget of its object.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneEvent.h"

namespace mw {

class Button : public Component {
 public:
  SceneEvent on_click;
  bool is_enabled = true;
  // Multiplies the widget's colour while the finger is down; white leaves it alone.
  Color pressed_color{1, 1, 1, 1};

  // Sets is_enabled: a disabled button ignores taps. (Hides Component::SetEnabled on purpose: scene
  // events and game code mean the button's own switch.)
  void SetEnabled(bool on) { is_enabled = on; }
  // Enabled as a button and as a component, and its collider (if any) switched on.
  bool Clickable() const;

  // Live buttons (active, not being destroyed) in the loaded scenes whose on_click calls `handler`: a
  // method name ("BtnTap"), a method with its argument ("TrophyChange(false)"), else the argument of a
  // shared method ("BtnSelect_02"); in hierarchy order.
  static std::vector<Button*> BoundTo(const std::string& handler);

  void OnPointerDown(Vec2 screen) override;
  void OnPointerUp(Vec2 screen) override;
  void OnClick() override;
  void OnDisable() override;

  static void Register();

 private:
  void Untint();
  bool tinted_ = false;
  Color normal_;
};

}  // namespace mw
