/*
 * Marks the places a player can tap while the reveal is held, and remembers which ones were tapped
 * before. Two frame hooks drive it: the Input hook records the serial of the world collider under
 * a new press, and the AfterUpdate hook turns the live colliders into screen rectangles or clears
 * them. The two meet in used_, which decides how bright each mark is.
 */
#include "engine/HotspotReveal.h"

#include <algorithm>
#include <cmath>

#include "engine/GameManager.h"
#include "engine/StoredSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Camera.h"
#include "platform/input/Collider.h"
#include "platform/input/HitTest.h"

namespace {

// An area this much of the screen or more is a backdrop that catches stray taps, not a hotspot.
constexpr float kCatchAll = 0.6f;

bool OnReveal(mw::Collider* c) {
  return c && c->gameObject() && c->gameObject()->name == HotspotReveal::kButton;
}

}  // namespace

void HotspotReveal::Install() {
  mw::Engine::AddHook(mw::EnginePhase::Input, "hotspot reveal taps", [] { NoteTap(); });
  mw::Engine::AddHook(mw::EnginePhase::AfterUpdate, "hotspot reveal", [] { Show(); });
}

bool HotspotReveal::On() {
  return StoredSwitch::On(kKey);
}

void HotspotReveal::Set(bool on) {
  StoredSwitch::Set(kKey, on);
}

bool HotspotReveal::Held() {
  // The stored switch is read only once something is held, because && stops at a false left side.
  const bool holding =
      mw::Input::KeyHeld(mw::Key::Tab) ||
      (mw::Input::PointerHeld() && OnReveal(mw::HitTest::UIAt(mw::Input::PointerPosition())));
  return holding && On();
}

void HotspotReveal::NoteTap() {
  if (!mw::Input::PointerDown()) return;
  // the same choice the stage's tap dispatch makes: a UI area first, else the world's
  const mw::Vec2 point = mw::Input::PointerPosition();
  // A press that lands on UI is not recorded, so holding the reveal button never marks the area
  // behind it as used.
  if (mw::HitTest::UIAt(point)) return;
  if (mw::Collider* hit = mw::HitTest::WorldRay(point)) used_.insert(hit->serial());
}

void HotspotReveal::Show() {
  const bool held = Held() && mw::SceneManager::FindComponent<GameManager>();
  // shown_ limits the clearing to the first frame after the hold ends; later idle frames leave
  // Highlights alone.
  if (!held) {
    if (shown_) mw::Highlights::Set({});
    shown_ = false;
    return;
  }
  mw::Highlights::Set(Marks(used_));
  shown_ = true;
}

std::vector<mw::Highlight> HotspotReveal::Marks(const std::set<uint64_t>& used) {
  std::vector<mw::Collider*> live;
  mw::Collider::CollectLive(live);
  const mw::Camera* camera = mw::Camera::Main();
  const float screen_w = mw::Screen::kDesignWidth, screen_h = static_cast<float>(mw::Screen::DesignHeight());
  std::vector<mw::Highlight> marks;
  for (mw::Collider* c : live) {
    mw::GameObject* o = c->gameObject();
    if (o->layer() != mw::Layer::World || !mw::HitTest::Reaches(*o)) continue;
    mw::Vec3 lo, hi;
    c->WorldBounds(lo, hi);
    // Two opposite corners of the bounds on the lo.z plane; the min and max below make their
    // projected order irrelevant and clip to the screen.
    const mw::Vec2 a = camera->WorldToScreen({lo.x, hi.y, lo.z});
    const mw::Vec2 b = camera->WorldToScreen({hi.x, lo.y, lo.z});
    const float x0 = std::max(0.0f, std::min(a.x, b.x)), x1 = std::min(screen_w, std::max(a.x, b.x));
    const float y0 = std::max(0.0f, std::min(a.y, b.y)), y1 = std::min(screen_h, std::max(a.y, b.y));
    // Judged after clipping: on a 1000 by 600 screen the limit is 360000, so 500 by 400 stays and
    // 900 by 500 is dropped.
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) >= kCatchAll * screen_w * screen_h) continue;
    marks.push_back({{x0, y0, x1 - x0, y1 - y0}, used.count(c->serial()) ? kUsed : kFresh});
  }
  return marks;
}
