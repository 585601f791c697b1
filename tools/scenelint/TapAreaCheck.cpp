/*
 * Compares each collider in a scene with the sprite it belongs to and reports those that lie too
 * far off what is drawn. CheckObject walks the object trees, picks the sprite, and takes the tap
 * area from the collider's world bounds and the drawn area from art_; Covers then decides whether
 * they overlap enough. Faults are printed and counted up through the recursion.
 */
#include "tools/scenelint/TapAreaCheck.h"

#include <algorithm>
#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"

namespace {

constexpr float kMinShare = 0.5f;  // of the smaller rectangle

// Writes edges rather than sizes, so the two rectangles in a message can be compared directly.
std::string Describe(const mw::Rect& r) {
  auto num = [](float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return std::string(buf);
  };
  return "x " + num(r.x) + ".." + num(r.x + r.w) + ", y " + num(r.y) + ".." + num(r.y + r.h);
}

}  // namespace

TapAreaCheck::TapAreaCheck(std::string art_dir) : art_(std::move(art_dir)) {}

// Measures the overlap against the smaller rectangle, so a small tap area inside a large picture
// passes, and so does the reverse. Two 100 by 100 squares shifted by 50 share 5000 of 10000, just
// enough; shifted by 51 they share 4900 and fail. Touching edges give no overlap.
bool TapAreaCheck::Covers(const mw::Rect& tap, const mw::Rect& drawn) {
  const float w = std::min(tap.x + tap.w, drawn.x + drawn.w) - std::max(tap.x, drawn.x);
  const float h = std::min(tap.y + tap.h, drawn.y + drawn.h) - std::max(tap.y, drawn.y);
  if (w <= 0 || h <= 0) return false;
  const float smaller = std::min(tap.w * tap.h, drawn.w * drawn.h);
  return smaller <= 0 || w * h >= kMinShare * smaller;
}

int TapAreaCheck::CheckObject(mw::GameObject& object, const std::string& file) {
  int faults = 0;
  for (const auto& component : object.components()) {
    auto* collider = dynamic_cast<mw::Collider*>(component.get());
    if (!collider || collider->beyond_picture) continue;
    // A picture named by the collider goes before a sprite on its own object.
    mw::GameObject* owner = collider->picture ? collider->picture : &object;
    auto* sprite = owner->GetComponent<mw::Sprite>();
    auto fault = [&](const std::string& why) {
      std::cout << file << ": the tap area of " << object.Path() << " " << why << "\n";
      ++faults;
    };
    if (!sprite) {
      if (collider->picture) fault("names " + owner->Path() + " as its picture, which has no sprite");
      continue;  // an invisible tap area over art drawn elsewhere (a location's background) names none
    }
    // Applies only to a sprite on the collider's own object; a named picture may be disabled at
    // the start and is still measured.
    if (!collider->picture && !sprite->enabled()) {
      fault("sits on a sprite hidden when the scene starts; name the picture it belongs to");
      continue;
    }
    // Only a named picture can differ here, as otherwise the owner is the object itself.
    if (owner->layer() != object.layer()) {
      fault("and its picture " + owner->Path() + " are on different layers");
      continue;
    }
    mw::Vec3 min, max;
    collider->WorldBounds(min, max);
    // Turns the two corners into a position and size; depth is dropped, so only the flat outlines
    // are compared.
    const mw::Rect tap{min.x, min.y, max.x - min.x, max.y - min.y};
    const mw::Rect drawn = art_.LayerBounds(*sprite);
    if (!Covers(tap, drawn))
      fault("(" + Describe(tap) + ") lies off its picture " + sprite->sprite_name + " on " + owner->Path() +
            " (" + Describe(drawn) + ")");
  }
  for (const auto& child : object.children()) faults += CheckObject(*child, file);
  return faults;
}

int TapAreaCheck::Check(const mw::Scene& scene, const std::string& file) {
  int faults = 0;
  for (const auto& root : scene.roots()) faults += CheckObject(*root, file);
  return faults;
}
