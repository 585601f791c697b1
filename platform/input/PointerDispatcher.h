#pragma once
// Turns the primary pointer into callbacks on the objects of colliders, once per frame in the input phase.
// Press, drag and release go to the object the pointer went down on (HitTest::TopAt), even after the
// pointer has left it; a click follows the release only when it is still over that same collider. Enter,
// exit and over follow the collider under the pointer: while it is held, or at any time with a mouse.
// Within a frame: down or drag first, then up and click, then exit/enter, then over. Every live component
// of the object gets the call (disabled ones too); an object destroyed or deactivated gets nothing further.
#include <cstdint>

#include "platform/input/Collider.h"

namespace mw {

class PointerDispatcher {
 public:
  // Adds the per-frame dispatch to the engine's input phase (again after Engine::Shutdown); calling it
  // twice keeps a single hook. Starts with no press and no hover.
  static void Install();
  // Removes the hook.
  static void Uninstall();
  // With a mouse the pointer hovers while no button is down; a finger only touches while held. Off by
  // default.
  static void SetMouseHover(bool on) { mouse_hover_ = on; }
  // The collider the pointer went down on and that is still pressed, or null.
  static Collider* Pressed();
  // The collider under the pointer as last reported by enter, or null.
  static Collider* Hovered();
  // One frame of dispatch (the hook; tests may call it directly after Input::BeginFrame).
  static void Dispatch();

 private:
  static inline int hook_ = 0;
  static inline uint64_t pressed_ = 0;
  static inline uint64_t hovered_ = 0;
  static inline bool mouse_hover_ = false;
};

}  // namespace mw
