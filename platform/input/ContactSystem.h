#pragma once
// Contacts between colliders, evaluated once per frame after the updates. Only colliders with `contacts`
// set take part, each pair of live ones on the same layer whose bounds overlap (x and y with some area;
// z ranges that meet, so flat boxes at one depth count). Each component of both objects gets
// OnContactEnter on the first frame of a contact, OnContactStay on every later frame, and OnContactExit
// on the first frame apart or once one side is switched off, deactivated or marked for destruction.
// Exits are sent before the enters of the same frame. An object that is inactive or being destroyed
// is not called; a collider deleted without passing through Destroy (a scene unloaded) ends its contacts
// silently. Bounds of rotated boxes are their axis-aligned hull.
#include <cstdint>
#include <set>
#include <utility>

namespace mw {

class ContactSystem {
 public:
  // Adds the evaluation to the engine's after-update phase; a second call keeps a single hook. Starts
  // with no contacts.
  static void Install();
  // Removes the hook.
  static void Uninstall();
  // One evaluation (the hook).
  static void Evaluate();

 private:
  static inline int hook_ = 0;
  static inline std::set<std::pair<uint64_t, uint64_t>> touching_;  // serials, smaller first
};

}  // namespace mw
