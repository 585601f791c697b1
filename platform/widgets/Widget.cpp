/*
 * Works out where a widget lands on the design screen and how opaque it is. Corners are built in
 * object space from size, pivot and layer scale, then go through the object's transform and the
 * layer's camera, and ScreenRect bounds the result.
 */
#include "platform/widgets/Widget.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Camera.h"
#include "platform/widgets/Panel.h"

namespace mw {

float Widget::FinalAlpha() const {
  float a = color.a;
  for (GameObject* o = gameObject(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* p = dynamic_cast<Panel*>(c.get()); p && p->enabled() && !p->destroy_pending_) a *= p->alpha;
  return a;
}

float Widget::UnitsPerPixel() const {
  return gameObject() && gameObject()->layer() == Layer::World ? 0.01f : 1.0f;
}

void Widget::LocalCorners(Vec3 out[4]) const {
  float u = UnitsPerPixel();
  // The pivot sits at the origin: width 200 with pivot.x 0.25 in the world spans -0.5 to 1.5.
  float x0 = -pivot.x * width * u, x1 = (1 - pivot.x) * width * u;
  float y0 = -pivot.y * height * u, y1 = (1 - pivot.y) * height * u;
  out[0] = {x0, y0, 0};
  out[1] = {x1, y0, 0};
  out[2] = {x1, y1, 0};
  out[3] = {x0, y1, 0};
}

Vec2 Widget::LocalToScreen(Vec3 local) const {
  if (!gameObject()) return {local.x, local.y};
  Vec3 world = gameObject()->TransformPoint(local);
  // Every layer other than UI goes through the main camera.
  Camera* cam = gameObject()->layer() == Layer::UI ? Camera::UI() : Camera::Main();
  return cam->WorldToScreen(world);
}

void Widget::ScreenCorners(Vec2 out[4]) const {
  Vec3 local[4];
  LocalCorners(local);
  for (int i = 0; i < 4; ++i) out[i] = LocalToScreen(local[i]);
}

Rect Widget::ScreenRect() const {
  Vec2 c[4];
  ScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Rotation can make any corner the extreme one, so all four are compared.
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Widget::Register() {
  TypeRegistry::Register<Widget>("Widget")
      .Field("color", &Widget::color)
      .Field("depth", &Widget::depth)
      .Field("pivot", &Widget::pivot)
      .Field("width", &Widget::width)
      .Field("height", &Widget::height);
}

}  // namespace mw
