/*
 * Registers the component for scene files, with its own two fields and the change methods
 * inherited from PictureSwitcher.
 */
#include "gimmicks/SpriteController.h"

#include "platform/core/TypeRegistry.h"

void SpriteController::Register() {
  mw::TypeRegistry::Register<SpriteController>("SpriteController")
      .Field("scene_sprite", &SpriteController::scene_sprite)
      .Field("sprites", &SpriteController::sprites)
      .Method("Change", &PictureSwitcher::Change)
      .Method("ChangeNum", &PictureSwitcher::ChangeNum);
}
