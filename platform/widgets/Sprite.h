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

  // Shows another picture (scene events bind this).
  void SetSpriteName(const std::string& name) { sprite_name = name; }

  static void Register();
};

}  // namespace mw
