/*
 * Registers Widget first, then Sprite with Widget as its base, giving the type registry the
 * picture's fields and its SetSpriteName method.
 */
#include "platform/widgets/Sprite.h"

#include "platform/core/TypeRegistry.h"

namespace mw {

void Sprite::Register() {
  Widget::Register();
  TypeRegistry::Register<Sprite>("Sprite")
      .Base<Widget>()
      .Field("sprite_name", &Sprite::sprite_name)
      .Field("icon", &Sprite::icon)
      .Field("extend_above", &Sprite::extend_above)
      .Field("extend_below", &Sprite::extend_below)
      .Method("SetSpriteName", &Sprite::SetSpriteName);
}

}  // namespace mw
