#pragma once
// A picture: the art named `sprite_name` (data/art/<sprite_name>.svg) stretched over the widget's
// rectangle and tinted by its colour. Art that does not exist is drawn as a labelled box.
#include <string>
#include <vector>

#include "platform/widgets/Widget.h"

namespace mw {

class Sprite : public Widget {
 public:
  std::string sprite_name;
  // The part of the art that is an icon (a button's symbol), as x, y, width, height in the pixels of the
  // art's own size from its top-left corner; empty when the art has none. Layout checks keep labels off
  // it.
  std::vector<float> icon;
  // On a screen taller than the design band, the colours the picture goes on with from its top edge up
  // to the screen's top edge and from its bottom edge down to the bottom edge (the colours its art ends
  // in), so that a scene's backdrop reaches the edges of a tall phone; see-through (the default): none.
  Color extend_above{0, 0, 0, 0};
  Color extend_below{0, 0, 0, 0};

  // Shows another picture (scene events bind this).
  void SetSpriteName(const std::string& name) { sprite_name = name; }

  static void Register();
};

}  // namespace mw
