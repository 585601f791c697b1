#pragma once
// Finds tap areas that lie off the picture they belong to: a collider whose box covers too little of
// the drawn part of its picture (the non-transparent pixels of its art), so a finger on the art misses
// it or a tap beside the art hits it. The picture is the sprite of the collider's own object, or of the
// object its `picture` field names; a collider whose own sprite is hidden when the scene starts must
// name its picture. A collider marked `beyond_picture` is left alone.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/ArtBounds.h"

namespace mw {
class GameObject;
class Scene;
}  // namespace mw

class TapAreaCheck {
 public:
  // Art is read from `art_dir` (one SVG per sprite name).
  explicit TapAreaCheck(std::string art_dir);

  // Checks every collider of the loaded scene; prints one "FILE: problem" line per fault and returns how
  // many there were.
  int Check(const mw::Scene& scene, const std::string& file);

  // Enough of the tap area and the drawn picture overlap: at least half of the smaller of the two (a
  // generous tap area around a small picture and a small one on a large picture both pass).
  static bool Covers(const mw::Rect& tap, const mw::Rect& drawn);

 private:
  int CheckObject(mw::GameObject& object, const std::string& file);

  mw::ArtBounds art_;
};
