#include "platform/input/PointerDispatcher.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/input/HitTest.h"

namespace mw {
namespace {
// The collider still belongs to an object that can receive calls (its own enabled flag does not matter:
// switching a pressed collider off does not cancel the press).
Collider* Reachable(uint64_t serial) {
  Collider* c = serial ? Collider::FromSerial(serial) : nullptr;
  if (!c || c->destroy_pending_) return nullptr;
  GameObject* o = c->gameObject();
  return o && o->activeInHierarchy() && !o->destroyPending() ? c : nullptr;
}
}  // namespace

void PointerDispatcher::Install() {
  Uninstall();
  pressed_ = hovered_ = 0;
  hook_ = Engine::AddHook(EnginePhase::Input, "pointer dispatch", [] { Dispatch(); });
}

void PointerDispatcher::Uninstall() {
  if (hook_) Engine::RemoveHook(hook_);
  hook_ = 0;
}

Collider* PointerDispatcher::Pressed() {
  return Reachable(pressed_);
}
Collider* PointerDispatcher::Hovered() {
  return Reachable(hovered_);
}

void PointerDispatcher::Dispatch() {
  const Vec2 pos = Input::PointerPosition();
  const Vec2 delta = Input::PointerDelta();
  if (!Reachable(pressed_)) pressed_ = 0;

  if (Input::PointerDown()) {
    pressed_ = 0;  // a press that never saw its release is over
    if (Collider* hit = HitTest::TopAt(pos)) {
      pressed_ = hit->serial();
      Collider::Notify(pressed_, [pos](Component* c) { c->OnPointerDown(pos); });
    }
  } else if (pressed_ && (delta.x != 0 || delta.y != 0)) {
    // also on the release frame, so the dragged thing ends where the finger lifted
    Collider::Notify(pressed_, [pos, delta](Component* c) { c->OnDrag(pos, delta); });
  }

  if (Input::PointerUp() && pressed_) {
    uint64_t released = pressed_;
    pressed_ = 0;
    Collider::Notify(released, [pos](Component* c) { c->OnPointerUp(pos); });
    Collider* under = HitTest::TopAt(pos);
    if (under && under->serial() == released && Reachable(released))
      Collider::Notify(released, [](Component* c) { c->OnClick(); });
  }

  bool tracking = Input::PointerHeld() || mouse_hover_;
  Collider* now = tracking ? HitTest::TopAt(pos) : nullptr;
  uint64_t now_serial = now ? now->serial() : 0;
  if (now_serial != hovered_) {
    uint64_t was = hovered_;
    hovered_ = now_serial;
    if (Reachable(was)) Collider::Notify(was, [](Component* c) { c->OnPointerExit(); });
    if (now_serial) Collider::Notify(now_serial, [](Component* c) { c->OnPointerEnter(); });
  }
  if (hovered_ && Reachable(hovered_)) Collider::Notify(hovered_, [](Component* c) { c->OnPointerOver(); });
}

}  // namespace mw
