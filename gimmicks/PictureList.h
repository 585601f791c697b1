#pragma once
// The switching behind PictureSwitcher (SpriteController, TextureController): a sprite shows one picture of a list,
// chosen by index or by name. A picture is known by its art name.
#include <string>
#include <vector>

#include "platform/widgets/Sprite.h"

class PictureList {
 public:
  // Shows the picture of the first name equal to `name`; none: logs "Error: NAME is not." and keeps the
  // picture. `owner` names the switcher in other log lines.
  static void ShowByName(mw::Sprite* shown, const std::vector<std::string>& pictures,
                         const std::vector<std::string>& names, const std::string& name,
                         const std::string& owner);
  // Shows pictures[num]; an index outside the list is logged and changes nothing.
  static void ShowByIndex(mw::Sprite* shown, const std::vector<std::string>& pictures, int num,
                          const std::string& owner);
  // The name of the picture shown now ("" without a sprite).
  static std::string Current(const mw::Sprite* shown);
  // The first index whose name is the one shown now, or -1.
  static int CurrentIndex(const mw::Sprite* shown, const std::vector<std::string>& names);
};
