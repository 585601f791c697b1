/*
 * Scrolls by moving the object's children. No scroll offset is stored, so each request measures
 * content and area afresh in the object's own y-up space, and Shift adds the resulting step to
 * every direct child. OnDrag turns screen pixels into units for Scroll, which limits the step to
 * the content's ends. Hit tests go the other way: Shows projects each enclosing area to the screen
 * through ScreenArea.
 */
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Camera.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace mw {

Rect ScrollView::LocalArea() const {
  Vec2 s = size, c = center;
  if ((s.x == 0 && s.y == 0) && gameObject())
    if (Widget* w = gameObject()->GetComponent<Widget>()) {
      // The rectangle's middle depends on the pivot: with pivot.y 1 and height 200, the centre
      // moves by (0.5 - 1) * 200 = -100, below the object's origin.
      s = {w->width, w->height};
      c = c + Vec2{(0.5f - w->pivot.x) * w->width, (0.5f - w->pivot.y) * w->height};
    }
  return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

Rect ScrollView::ScreenArea() const {
  Rect a = LocalArea();
  if (!gameObject()) return a;
  Camera* cam = gameObject()->layer() == Layer::UI ? Camera::UI() : Camera::Main();
  Vec2 p[4] = {cam->WorldToScreen(gameObject()->TransformPoint({a.x, a.y, 0})),
               cam->WorldToScreen(gameObject()->TransformPoint({a.x + a.w, a.y, 0})),
               cam->WorldToScreen(gameObject()->TransformPoint({a.x + a.w, a.y + a.h, 0})),
               cam->WorldToScreen(gameObject()->TransformPoint({a.x, a.y + a.h, 0}))};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  // Taking the extremes of all four corners covers a rotated object and the flip from y-up to
  // y-down; the result is the upright box around the area.
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect ScrollView::ContentBounds() const {
  GameObject* self = gameObject();
  if (!self) return {};
  std::vector<Widget*> widgets;
  // The search starts at the children, so a Widget on this object, which may define the area, is
  // not measured as content.
  for (auto& child : self->children()) child->GetComponentsInChildren<Widget>(widgets, false);
  bool any = false;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (Widget* w : widgets) {
    if (!w->enabled()) continue;
    // a label that grows with its text must be measured as it will be drawn
    if (auto* l = dynamic_cast<Label*>(w)) l->UpdateLayout();
    Vec3 c[4];
    w->LocalCorners(c);
    for (Vec3 corner : c) {
      Vec3 p = self->InverseTransformPoint(w->gameObject()->TransformPoint(corner));
      // The first corner seeds the bounds; starting from zero would wrongly stretch them to the
      // object's origin.
      if (!any) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        any = true;
      }
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  }
  return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

void ScrollView::Update() {
  if (!more_sign) return;
  const Rect c = ContentBounds(), a = LocalArea();
  constexpr float kSlack = 2;  // design pixels of content below the area that do not count
  // With y up, a smaller y is lower: for an area bottom of -100, content ending at -101 leaves the
  // sign hidden and -103 shows it.
  const bool more = vertical && c.h > 0 && c.y < a.y - kSlack;
  if (more_sign->activeSelf() != more) more_sign->SetActive(more);
}

void ScrollView::OnDisable() {
  if (more_sign) more_sign->SetActive(false);
}

void ScrollView::Shift(Vec2 d) {
  if (d.x == 0 && d.y == 0) return;
  for (auto& child : gameObject()->children())
    child->localPosition = child->localPosition + Vec3{d.x, d.y, 0};
}

void ScrollView::ResetPosition() {
  if (!gameObject()) return;
  Rect c = ContentBounds(), a = LocalArea();
  if (c.w == 0 && c.h == 0) return;
  Vec2 d;
  if (vertical) d.y = (a.y + a.h) - (c.y + c.h);
  if (horizontal) d.x = a.x - c.x;
  Shift(d);
}

void ScrollView::Scroll(Vec2 delta) {
  if (!gameObject()) return;
  Rect c = ContentBounds(), a = LocalArea();
  if (c.w == 0 && c.h == 0) return;
  Vec2 d;
  if (vertical) {
    float to_start = (a.y + a.h) - (c.y + c.h);  // moves the top to the area's top
    float to_end = a.y - c.y;                    // moves the bottom to the area's bottom
    // For an area from -100 to 100 and content from -300 to 100, to_start is 0 and to_end 200, so
    // a delta of 250 becomes 200. The height test also keeps the clamp's limits in order, since
    // to_end - to_start equals c.h - a.h.
    d.y = c.h <= a.h ? to_start : std::clamp(delta.y, to_start, to_end);
  }
  if (horizontal) {
    float to_start = a.x - c.x;
    float to_end = (a.x + a.w) - (c.x + c.w);
    // The limits swap here because wide content reaches its right end by moving left, which makes
    // to_end the smaller value.
    d.x = c.w <= a.w ? to_start : std::clamp(delta.x, to_end, to_start);
  }
  Shift(d);
}

void ScrollView::OnDrag(Vec2 screen, Vec2 delta) {
  // screen pixels are y-down; the content follows the finger
  float ppu = Camera::UI()->PixelsPerUnit();
  Scroll({delta.x / ppu, -delta.y / ppu});
}

bool ScrollView::Shows(const GameObject* object, Vec2 screen) {
  // Starts at the parent, so a scroll view never clips its own object; with nested views, one that
  // misses the point is enough.
  for (const GameObject* o = object ? object->parent() : nullptr; o; o = o->parent())
    if (auto* s = o->GetComponent<ScrollView>();
        s && s->isActiveAndEnabled() && !s->ScreenArea().Contains(screen))
      return false;
  return true;
}

void ScrollView::Register() {
  TypeRegistry::Register<ScrollView>("ScrollView")
      .Field("size", &ScrollView::size)
      .Field("center", &ScrollView::center)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("more_sign", &ScrollView::more_sign)
      .Method("ResetPosition", &ScrollView::ResetPosition);
}

}  // namespace mw
