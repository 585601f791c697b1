#pragma once
// Switches the main texture of a material (the art its sprite shows) among a list, by index or by name
// (PictureSwitcher).
#include <string>
#include <vector>

#include "gimmicks/PictureSwitcher.h"

class TextureController : public PictureSwitcher {
 public:
  mw::Sprite* scene_material = nullptr;  // what shows the texture
  std::vector<std::string> textures;     // the textures (art names), in index order

  TextureController() : PictureSwitcher(scene_material, textures, "TextureController") {}

  // The name of the texture shown now.
  std::string GetNowTexture() const { return NowPicture(); }
  // The first index whose name is the one shown now, or -1.
  int GetNowTextureNum() const { return NowPictureNum(); }

  static void Register();
};
