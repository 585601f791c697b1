/*
 * Registers Sprite's name field and setter, registering Widget first so that its base is known.
 */
#include "platform/Sprite.h"

#include "platform/TypeRegistry.h"

namespace mw {

void Sprite::Register() {
  Widget::Register();
  TypeRegistry::Register<Sprite>("Sprite")
      .Base<Widget>()
      .Field("sprite_name", &Sprite::sprite_name)
      .Method("SetSpriteName", &Sprite::SetSpriteName);
}

}  // namespace mw
