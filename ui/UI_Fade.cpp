#include "ui/UI_Fade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/Widget.h"

namespace {
// Runs the tween from its `from` to its `to` over `time`, from the start.
void Restart(mw::TweenAlpha* tween, float time, float start_alpha, float end_alpha) {
  tween->from = start_alpha;
  tween->to = end_alpha;
  tween->duration = time;
  // a tween last played in reverse would otherwise reset to its end
  if (!tween->forward()) tween->PlayForward();
  tween->ResetToBeginning();
  tween->PlayForward();
}
}  // namespace

void UI_Fade::Init() {
  if (!obj) {
    mw::Log::Error("UI_Fade: no panel object");
    return;
  }
  tween = obj->GetComponent<mw::TweenAlpha>();
  if (!tween) mw::Log::Error("UI_Fade: " + obj->name + " has no alpha tween");
  if (auto* widget = obj->GetComponent<mw::Widget>(); widget && tween) widget->SetAlpha(tween->from);
  col2d = obj->GetComponent<mw::BoxCollider2D>();
  obj->SetActive(true);
}

mw::Routine UI_Fade::FadeIn(float time, float start_alpha, float end_alpha) {
  if (col2d) col2d->SetEnabled(true);
  if (tween) Restart(tween, time, start_alpha, end_alpha);
  co_await mw::WaitSeconds{time};
  if (col2d) col2d->SetEnabled(false);
}

mw::Routine UI_Fade::FadeOut(float time, float start_alpha, float end_alpha) {
  // the same fade, handed over rather than awaited so it ends on the same frame
  return FadeIn(time, start_alpha, end_alpha);
}

void UI_Fade::Register() {
  mw::TypeRegistry::Register<UI_Fade>("UI_Fade").Field("obj", &UI_Fade::obj).Method("Init", &UI_Fade::Init);
}
