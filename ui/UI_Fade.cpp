#include "ui/UI_Fade.h"

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/TweenAlpha.h"
#include "platform/TypeRegistry.h"

void UI_Fade::Init() {}
mw::Routine UI_Fade::FadeIn(float time, float start_alpha, float end_alpha) {
  co_return;
}
mw::Routine UI_Fade::FadeOut(float time, float start_alpha, float end_alpha) {
  co_return;
}

void UI_Fade::Register() {
  mw::TypeRegistry::Register<UI_Fade>("UI_Fade").Field("obj", &UI_Fade::obj).Method("Init", &UI_Fade::Init);
}
