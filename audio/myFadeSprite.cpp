/*
 * Offers the Sprite on its own game object as the target, looked up afresh on each call.
 */
#include "audio/myFadeSprite.h"

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"

mw::Widget* myFadeSprite::Target() const {
  return gameObject()->GetComponent<mw::Sprite>();
}

void myFadeSprite::Register() {
  mw::TypeRegistry::Register<myFadeSprite>(kTypeName).Base<myFade>();
}
