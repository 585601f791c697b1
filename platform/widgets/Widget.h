#pragma once
// Base of everything the renderer draws: a tinted rectangle of width x height design pixels around its
// object's origin, placed by its pivot (0,0 lower-left .. 1,1 upper-right). On the UI layer a unit is a
// design pixel; on the world layer the rectangle is width/100 x height/100 units. Panels above it
// multiply its alpha. Only enabled widgets on active objects are drawn.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/DrawnRect.h"

namespace mw {

class Widget : public Component, public DrawnRect {
 public:
  Color color;  // tint; its alpha is the widget's own alpha
  int depth = 0;
  Vec2 pivot{0.5f, 0.5f};
  float width = 100;
  float height = 100;

  // The widget's own alpha (the colour's).
  float alpha() const { return color.a; }
  // Sets the colour's alpha, leaving its other channels.
  void SetAlpha(float a) { color.a = a; }
  // Own alpha times the alpha of every enabled Panel on its object and its ancestors.
  float FinalAlpha() const;
  // Bounding rectangle of the four corners on the design screen (origin top-left, y down), through the
  // camera of its layer.
  Rect ScreenRect() const;
  // Corners in the object's own space, in the units of its layer: lower-left, lower-right, upper-right,
  // upper-left.
  void LocalCorners(Vec3 out[4]) const override;
  // The same corners on the design screen (parents' scale and z rotation applied).
  void ScreenCorners(Vec2 out[4]) const;
  // Design-screen position of a point of the object's own space, through the camera of its layer.
  Vec2 LocalToScreen(Vec3 local) const;
  // Units of the object's space per design pixel of width/height: 1 on the UI layer, 0.01 in the world.
  float UnitsPerPixel() const;
  // The depth field.
  int DrawDepth() const override { return depth; }

  static void Register();
};

}  // namespace mw
