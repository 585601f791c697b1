/*
 * Finds the collider that a design-screen point lands on and, the other way round, the point to
 * press for a given object. A query takes the point through the layer's camera, gathers that
 * layer's live colliders afresh and keeps the best one containing it. TopAt turns to the world
 * only when the UI has no hit. Reaches feeds the point from ScreenPointOf back into TopAt, so an
 * object that is covered or off the screen fails.
 */
#include "platform/input/HitTest.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Camera.h"
#include "platform/input/DrawnRect.h"

namespace mw {
namespace {
// Live colliders of one layer in hierarchy order.
std::vector<Collider*> Gather(Layer layer) {
  std::vector<Collider*> all, out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (auto& root : s->roots()) root->GetComponentsInChildren<Collider>(all, false);
  for (Collider* c : all)
    if (c->IsLive() && c->gameObject()->layer() == layer) out.push_back(c);
  return out;
}
}  // namespace

bool HitTest::OnScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= Screen::kDesignWidth && p.y <= Screen::DesignHeight();
}

int HitTest::DepthOf(const Collider* collider) {
  for (GameObject* o = collider->gameObject(); o; o = o->parent())
    if (DrawnRect* w = o->GetComponent<DrawnRect>()) return w->DrawDepth();
  return 0;
}

Collider* HitTest::UIAt(Vec2 screen) {
  if (!OnScreen(screen)) return nullptr;
  Vec2 p = Camera::UI()->ScreenToWorld(screen, 0).xy();
  Collider* best = nullptr;
  int best_depth = 0;
  for (Collider* c : Gather(Layer::UI)) {
    if (!c->ContainsPoint(p)) continue;
    int d = DepthOf(c);
    if (!best || d >= best_depth) {  // equal depth: the later one is drawn on top
      best = c;
      best_depth = d;
    }
  }
  return best;
}

Collider* HitTest::WorldRay(Vec2 screen) {
  if (!OnScreen(screen)) return nullptr;
  Camera* cam = Camera::Main();
  Vec3 origin = cam->ScreenToWorld(screen, 0);
  Collider* best = nullptr;
  float best_z = 0;
  int best_depth = 0;
  for (Collider* c : Gather(Layer::World)) {
    if (!c->ContainsPoint(origin.xy())) continue;
    Vec3 lo, hi;
    c->WorldBounds(lo, hi);
    if (hi.z < origin.z) continue;  // behind the camera
    // The ray enters at the near face, or at the camera when the box already surrounds it. With
    // the camera at z = -10, a box from -12 to 5 counts as -10 and beats one from 0 to 2.
    float z = lo.z > origin.z ? lo.z : origin.z;
    int d = DepthOf(c);
    if (!best || z < best_z || (z == best_z && d >= best_depth)) {
      best = c;
      best_z = z;
      best_depth = d;
    }
  }
  return best;
}

Collider* HitTest::TopAt(Vec2 screen) {
  if (Collider* c = UIAt(screen)) return c;
  return WorldRay(screen);
}

Vec2 HitTest::ScreenPointOf(const GameObject& o) {
  Camera* camera = o.layer() == Layer::UI ? Camera::UI() : Camera::Main();
  if (auto* collider = o.GetComponent<Collider>()) {
    Vec3 center, size;
    collider->LocalBox(center, size);
    return camera->WorldToScreen(o.TransformPoint(center));
  }
  if (const DrawnRect* drawn = o.GetComponent<DrawnRect>()) {
    Vec3 corners[4];
    drawn->LocalCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre wherever the pivot
    // lies.
    return camera->WorldToScreen(o.TransformPoint((corners[0] + corners[2]) * 0.5f));
  }
  return camera->WorldToScreen(o.position());
}

bool HitTest::Reaches(const GameObject& o) {
  const Vec2 p = ScreenPointOf(o);
  if (!OnScreen(p)) return false;
  const Collider* top = TopAt(p);
  // Compares objects, not colliders: another collider on the same object still counts, while one
  // on a child does not.
  return top && top->gameObject() == &o;
}

}  // namespace mw
