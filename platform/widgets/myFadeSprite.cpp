/*
 * Points the inherited ramp at the object's Sprite and registers myFade as the base type.
 */
#include "platform/widgets/myFadeSprite.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Sprite.h"

mw::Widget* myFadeSprite::Target() const {
  return gameObject()->GetComponent<mw::Sprite>();
}

void myFadeSprite::Register() {
  mw::TypeRegistry::Register<myFadeSprite>(kTypeName).Base<myFade>();
}
