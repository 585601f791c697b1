#include "ui/UI_Color.h"

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TweenColor.h"
#include "platform/TypeRegistry.h"

void UI_Color::Init() {}
mw::Routine UI_Color::ColorChange(float time) {
  co_return;
}
mw::Routine UI_Color::ColorReturn(float time) {
  co_return;
}
void UI_Color::StartColorChange(float time) {
  StartRoutine("ColorChange", ColorChange(time));
}
void UI_Color::StartColorReturn(float time) {
  StartRoutine("ColorReturn", ColorReturn(time));
}

void UI_Color::Register() {
  mw::TypeRegistry::Register<UI_Color>("UI_Color")
      .Field("obj", &UI_Color::obj)
      .Field("change_color", &UI_Color::change_color)
      .Method("Init", &UI_Color::Init)
      .Method("ColorChange", &UI_Color::StartColorChange)
      .Method("ColorReturn", &UI_Color::StartColorReturn);
}
