#include "ui/UI_Menu.h"

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"

void UI_Menu::Init() {}
void UI_Menu::MenuChange(bool enable) {}

void UI_Menu::Register() {
  mw::TypeRegistry::Register<UI_Menu>("UI_Menu")
      .Field("obj", &UI_Menu::obj)
      .Field("close", &UI_Menu::close)
      .Field("st_num_01", &UI_Menu::st_num_01)
      .Method("MenuChange", &UI_Menu::MenuChange);
}
