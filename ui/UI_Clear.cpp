#include "ui/UI_Clear.h"

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"

void UI_Clear::Init() {}
mw::Routine UI_Clear::ClearShow(float time) {
  co_return;
}
mw::Routine UI_Clear::ClearHide_A(float time) {
  co_return;
}
mw::Routine UI_Clear::ClearHide_B(float time) {
  co_return;
}

void UI_Clear::Register() {
  mw::TypeRegistry::Register<UI_Clear>("UI_Clear")
      .Field("obj", &UI_Clear::obj)
      .Field("bases", &UI_Clear::bases)
      .Field("btn_clear", &UI_Clear::btn_clear);
}
