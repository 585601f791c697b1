/*
 * Works on a material's art through PictureList, which gets the sprite, the texture list and a
 * label with the object's path for its log lines. Changes by index use textures directly, while
 * changes by name also need the list that Awake fills.
 */
#include "gimmicks/TextureController.h"

#include "gimmicks/PictureList.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

// Adds to whatever name already holds; entries present before would shift its indices against
// those of textures.
void TextureController::Awake() {
  name.insert(name.end(), textures.begin(), textures.end());
}

void TextureController::Change(const std::string& texture_name) {
  PictureList::ShowByName(scene_material, textures, name, texture_name,
                          "TextureController " + gameObject()->Path());
}

void TextureController::ChangeNum(int num) {
  PictureList::ShowByIndex(scene_material, textures, num, "TextureController " + gameObject()->Path());
}

std::string TextureController::GetNowTexture() const {
  return PictureList::Current(scene_material);
}

int TextureController::GetNowTextureNum() const {
  return PictureList::CurrentIndex(scene_material, name);
}

void TextureController::Register() {
  mw::TypeRegistry::Register<TextureController>("TextureController")
      .Field("scene_material", &TextureController::scene_material)
      .Field("textures", &TextureController::textures)
      .Method("Change", &TextureController::Change)
      .Method("ChangeNum", &TextureController::ChangeNum);
}
