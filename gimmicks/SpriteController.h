#pragma once
// Switches the picture of a sprite among a list, by index or by name (PictureSwitcher).
#include <string>
#include <vector>

#include "gimmicks/PictureSwitcher.h"

class SpriteController : public PictureSwitcher {
 public:
  mw::Sprite* scene_sprite = nullptr;  // what shows the sprite
  std::vector<std::string> sprites;    // the sprites (art names), in index order

  SpriteController() : PictureSwitcher(scene_sprite, sprites, "SpriteController") {}

  // The name of the sprite shown now.
  std::string GetNowSprite() const { return NowPicture(); }
  // The first index whose name is the one shown now, or -1.
  int GetNowSpriteNum() const { return NowPictureNum(); }

  static void Register();
};
