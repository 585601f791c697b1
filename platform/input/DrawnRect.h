#pragma once
// What colliders and hit tests know of the thing drawn on an object: its rectangle in the object's own
// space and its drawing depth. Widget implements it, so a zero-size 2D collider takes the widget's
// rectangle and UI hits are ordered as drawn, without this room depending on the widgets.
#include "platform/core/Math.h"

namespace mw {

class DrawnRect {
 public:
  virtual ~DrawnRect() = default;
  // Corners in the object's own space, in the units of its layer: lower-left, lower-right, upper-right,
  // upper-left.
  virtual void LocalCorners(Vec3 out[4]) const = 0;
  // The drawing depth: of two overlapping rectangles the higher depth is on top.
  virtual int DrawDepth() const = 0;
};

}  // namespace mw
