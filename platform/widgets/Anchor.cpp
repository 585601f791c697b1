/*
 * Turns a side, an offset and optional edge distances into a position and, when the object has a
 * Widget, a size. Apply takes the rectangle to measure from out of Area and the side's fraction of
 * it out of SidePoint, then writes the result to the object. The setters store their values and
 * call Apply, which works everything out afresh and keeps nothing between calls.
 */
#include "platform/widgets/Anchor.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/widgets/Widget.h"

namespace mw {
namespace {
// Fractions of the area's width and height (from the lower-left) each side stands at.
Vec2 SidePoint(AnchorSide s) {
  switch (s) {
    case AnchorSide::TopLeft:
      return {0, 1};
    case AnchorSide::Top:
      return {0.5f, 1};
    case AnchorSide::TopRight:
      return {1, 1};
    case AnchorSide::Left:
      return {0, 0.5f};
    case AnchorSide::Center:
      return {0.5f, 0.5f};
    case AnchorSide::Right:
      return {1, 0.5f};
    case AnchorSide::BottomLeft:
      return {0, 0};
    case AnchorSide::Bottom:
      return {0.5f, 0};
    case AnchorSide::BottomRight:
      return {1, 0};
  }
  return {0.5f, 0.5f};
}
}  // namespace

Rect Anchor::Area(bool safe) {
  const float dw = Screen::kDesignWidth, dh = static_cast<float>(Screen::DesignHeight());
  Rect full{-dw / 2, -dh / 2, dw, dh};
  if (!safe) return full;
  float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
  if (sw <= 0 || sh <= 0) return full;
  // the design screen is letterboxed into the device screen; map the safe area back through that
  float scale = std::min(sw / dw, sh / dh);
  // Bars beside or above the design screen. With a 1280 x 720 design on a 2560 x 1600 device,
  // scale is 2, ox 0 and oy 80, so a safe area starting at y = 100 starts at (100 - 80) / 2 - 360
  // = -350.
  float ox = (sw - dw * scale) / 2, oy = (sh - dh * scale) / 2;
  Screen::Rect sa = Screen::SafeArea();
  float x0 = (sa.x - ox) / scale - dw / 2, y0 = (sa.y - oy) / scale - dh / 2;
  float x1 = (sa.x + sa.width - ox) / scale - dw / 2, y1 = (sa.y + sa.height - oy) / scale - dh / 2;
  x0 = std::max(x0, full.x);
  y0 = std::max(y0, full.y);
  x1 = std::min(x1, full.x + full.w);
  y1 = std::min(y1, full.y + full.h);
  // A safe area that misses the design screen would give a negative or empty size, so the full
  // area stands in.
  if (x1 <= x0 || y1 <= y0) return full;
  return {x0, y0, x1 - x0, y1 - y0};
}

void Anchor::SetVertical(float top_px, float bottom_px) {
  stretch_height = true;
  top = top_px;
  bottom = bottom_px;
  Apply();
}

void Anchor::SetHorizontal(float left_px, float right_px) {
  stretch_width = true;
  left = left_px;
  right = right_px;
  Apply();
}

void Anchor::Apply() {
  GameObject* o = gameObject();
  if (!o) return;
  Rect a = Area(use_safe_area);
  Vec2 f = SidePoint(side);
  Vec3 p = o->position();
  p.x = a.x + f.x * a.w + offset.x;
  p.y = a.y + f.y * a.h + offset.y;
  Widget* w = o->GetComponent<Widget>();
  if (w && fill) {
    w->width = a.w;
    w->height = a.h;
    o->SetPosition({a.x + w->pivot.x * a.w, a.y + w->pivot.y * a.h, p.z});
    return;
  }
  // Replaces the x from side and offset: in an area from -640 to 640, left 20 and right 30 give a
  // width of 1230 and, with pivot 0.5, x = -5.
  if (w && stretch_width) {
    float l = a.x + left, r = a.x + a.w - right;
    w->width = std::max(0.0f, r - l);
    p.x = l + w->pivot.x * w->width;
  }
  // Crossed edges give height 0, not a negative one.
  if (w && stretch_height) {
    float line = a.y + f.y * a.h;
    float t = line + top, b = line + bottom;
    w->height = std::max(0.0f, t - b);
    p.y = b + w->pivot.y * w->height;
  }
  o->SetPosition(p);
}

void Anchor::Register() {
  TypeRegistry::Register<Anchor>("Anchor")
      .Field("side", &Anchor::side)
      .Field("offset", &Anchor::offset)
      .Field("use_safe_area", &Anchor::use_safe_area)
      .Field("stretch_height", &Anchor::stretch_height)
      .Field("top", &Anchor::top)
      .Field("bottom", &Anchor::bottom)
      .Field("stretch_width", &Anchor::stretch_width)
      .Field("left", &Anchor::left)
      .Field("right", &Anchor::right)
      .Field("fill", &Anchor::fill)
      .Method("Apply", &Anchor::Apply);
}

}  // namespace mw
