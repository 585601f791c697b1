#include "ui/UI_Gameover.h"

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TypeRegistry.h"

mw::Routine UI_Gameover::GameOverShow() {
  co_return;
}
void UI_Gameover::ChangeBtn(const std::string& btn) {}

void UI_Gameover::Register() {
  mw::TypeRegistry::Register<UI_Gameover>("UI_Gameover")
      .Field("obj", &UI_Gameover::obj)
      .Field("title", &UI_Gameover::title)
      .Field("btn_frame", &UI_Gameover::btn_frame)
      .Field("btn_yes", &UI_Gameover::btn_yes)
      .Field("btn_no", &UI_Gameover::btn_no)
      .Method("ChangeBtn", &UI_Gameover::ChangeBtn);
}
