#pragma once
// The part of a picture its art actually draws: the box round its non-transparent pixels, as fractions
// of the picture, read once per file. Checks of tap areas and layouts compare with what a player sees
// rather than with a sprite's whole rectangle, transparent margins and all.
#include <map>
#include <string>

namespace mw {

class Sprite;
struct Rect;

class ArtBounds {
 public:
  // Fractions of the picture's width and height, from its left and its top.
  struct Fraction {
    float left = 0, top = 0, right = 1, bottom = 1;
  };

  // Art is read from `folder` (one SVG per sprite name).
  explicit ArtBounds(std::string folder) : folder_(std::move(folder)) {}

  // The drawn part of the art `sprite_name`; the whole picture when it cannot be read.
  Fraction DrawnPart(const std::string& sprite_name);
  // The drawn part of a sprite in its layer's space (UI pixels or world units, y up).
  Rect LayerBounds(const Sprite& sprite);
  // The drawn part of a sprite on the design screen (top-left origin, y down).
  Rect ScreenBounds(const Sprite& sprite);

 private:
  std::string folder_;
  std::map<std::string, Fraction> drawn_;
};

}  // namespace mw
