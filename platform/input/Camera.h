#pragma once
// An orthographic camera. The object's position is the point of its layer's space at the centre of the
// design screen (1280 x Screen::DesignHeight() px, origin top-left, y down); orthographic_size is half the
// height of the 1920 px design band in that space's units. The main camera looks at the world (9.6 units,
// 100 px per unit), the UI camera at the UI layer (960, one unit per design pixel). A taller design
// screen shows more of the space above and below at the same scale. The camera's rotation is not used.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The first active, enabled world camera of the loaded scenes; a built-in one at the origin when there is
  // none. Never null.
  static Camera* Main();
  // The same for UI cameras (ui set); the built-in one has orthographic_size 960.
  static Camera* UI();

  float orthographic_size = 9.6f;  // a UI camera in a scene file sets 960
  bool ui = false;

  // Design-screen position of a point of this camera's space (its z is ignored).
  Vec2 WorldToScreen(Vec3 world) const;
  // The point of this camera's space under a design-screen position, `depth` units in front of the
  // camera along +z (z = camera z + depth).
  Vec3 ScreenToWorld(Vec2 screen, float depth) const;

  // Where the camera sits (the origin for the built-in ones).
  Vec3 Position() const;
  // Design pixels per unit of its space; a size of zero or less falls back to the standard size.
  float PixelsPerUnit() const;

  static void Register();

 private:
  struct BuiltIn {};
  Camera(BuiltIn, bool is_ui);
  bool built_in_ = false;
};

}  // namespace mw
