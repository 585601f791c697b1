/*
 * Passes requests for a picture to PictureList, along with the sprite, its list and a label
 * holding the object's path for log lines. Lookups by name use the list filled in Awake, so they
 * need the object to have woken first.
 */
#include "gimmicks/SpriteController.h"

#include "gimmicks/PictureList.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

// Appends instead of assigning, so name lines up with sprites index for index only if it was empty
// before.
void SpriteController::Awake() {
  name.insert(name.end(), sprites.begin(), sprites.end());
}

void SpriteController::Change(const std::string& sprite_name) {
  PictureList::ShowByName(scene_sprite, sprites, name, sprite_name,
                          "SpriteController " + gameObject()->Path());
}

void SpriteController::ChangeNum(int num) {
  PictureList::ShowByIndex(scene_sprite, sprites, num, "SpriteController " + gameObject()->Path());
}

std::string SpriteController::GetNowSprite() const {
  return PictureList::Current(scene_sprite);
}

int SpriteController::GetNowSpriteNum() const {
  return PictureList::CurrentIndex(scene_sprite, name);
}

void SpriteController::Register() {
  mw::TypeRegistry::Register<SpriteController>("SpriteController")
      .Field("scene_sprite", &SpriteController::scene_sprite)
      .Field("sprites", &SpriteController::sprites)
      .Method("Change", &SpriteController::Change)
      .Method("ChangeNum", &SpriteController::ChangeNum);
}
