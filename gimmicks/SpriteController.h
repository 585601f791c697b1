#pragma once
// Switches the picture of a sprite among a list, by index or by name.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/widgets/Sprite.h"

class SpriteController : public mw::Component {
 public:
  mw::Sprite* scene_sprite = nullptr;  // what shows the sprite
  std::vector<std::string> sprites;    // the sprites (art names), in index order
  std::vector<std::string> name;       // their names in the same order, taken when the object wakes

  // Takes the names of the sprites.
  void Awake() override;
  // Shows the first sprite named sprite_name; none: logs "Error: NAME is not." and changes nothing.
  void Change(const std::string& sprite_name);
  // Shows sprites[num]; an index outside the list is logged and changes nothing.
  void ChangeNum(int num);
  // The name of the sprite shown now.
  std::string GetNowSprite() const;
  // The first index whose name is the one shown now, or -1.
  int GetNowSpriteNum() const;

  static void Register();
};
