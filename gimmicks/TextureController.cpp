/*
 * Registers the material and texture list as fields, and two switching methods inherited from
 * PictureSwitcher, under their plain names.
 */
#include "gimmicks/TextureController.h"

#include "platform/core/TypeRegistry.h"

void TextureController::Register() {
  mw::TypeRegistry::Register<TextureController>("TextureController")
      .Field("scene_material", &TextureController::scene_material)
      .Field("textures", &TextureController::textures)
      .Method("Change", &PictureSwitcher::Change)
      .Method("ChangeNum", &PictureSwitcher::ChangeNum);
}
