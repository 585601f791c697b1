/*
 * Runs the game-over panel in two stages: GameOverShow brings up the panel, then the button frame
 * once the title has had time to fade, and ChangeBtn swaps the two button sprites to mark the
 * current choice.
 */
#include "ui/UI_Gameover.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"

mw::Routine UI_Gameover::GameOverShow() {
  if (obj) obj->SetActive(true);
  auto* tween = title ? title->GetComponent<mw::TweenAlpha>() : nullptr;
  // The wait follows the title's own tween: a duration of 2 s gives 3 s, and a title without a
  // tween leaves just the 1 s pause.
  co_await mw::WaitSeconds{(tween ? tween->duration : 0.0) + 1.0};
  if (btn_frame) btn_frame->SetActive(true);
}

void UI_Gameover::ChangeBtn(const std::string& btn) {
  const char* yes = nullptr;
  const char* no = nullptr;
  if (btn == "yes") {
    yes = "btn_overyes_01";
    no = "btn_overno_02";
  } else if (btn == "no") {
    yes = "btn_overyes_02";
    no = "btn_overno_01";
  } else {
    // Returns before either sprite is touched, so an unknown name keeps the current highlight.
    return;
  }
  if (btn_yes) btn_yes->SetSpriteName(yes);
  if (btn_no) btn_no->SetSpriteName(no);
}

void UI_Gameover::Register() {
  mw::TypeRegistry::Register<UI_Gameover>("UI_Gameover")
      .Field("obj", &UI_Gameover::obj)
      .Field("title", &UI_Gameover::title)
      .Field("btn_frame", &UI_Gameover::btn_frame)
      .Field("btn_yes", &UI_Gameover::btn_yes)
      .Field("btn_no", &UI_Gameover::btn_no)
      .Method("ChangeBtn", &UI_Gameover::ChangeBtn);
}
