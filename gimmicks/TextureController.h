#pragma once
// Switches the main texture of a material (the art its sprite shows) among a list, by index or by name.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/widgets/Sprite.h"

class TextureController : public mw::Component {
 public:
  mw::Sprite* scene_material = nullptr;  // what shows the texture
  std::vector<std::string> textures;     // the textures (art names), in index order
  std::vector<std::string> name;         // their names in the same order, taken when the object wakes

  // Takes the names of the textures.
  void Awake() override;
  // Shows the first texture named texture_name; none: logs "Error: NAME is not." and changes nothing.
  void Change(const std::string& texture_name);
  // Shows textures[num]; an index outside the list is logged and changes nothing.
  void ChangeNum(int num);
  // The name of the texture shown now.
  std::string GetNowTexture() const;
  // The first index whose name is the one shown now, or -1.
  int GetNowTextureNum() const;

  static void Register();
};
