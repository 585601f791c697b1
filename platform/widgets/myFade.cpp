/*
 * Ramps a widget's alpha once per Update and reports the end through a callback. Start seeds red,
 * green, blue and alfa from the target, and Update writes them back until ismyFadeEnd is set; from
 * then on the widget keeps the last colour written.
 */
#include "platform/widgets/myFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Widget.h"

mw::Widget* myFade::Target() const {
  return gameObject()->GetComponent<mw::Widget>();
}

void myFade::Start() {
  ismyFadeEnd = false;
  if (mw::Widget* w = Target()) {
    red = w->color.r;
    green = w->color.g;
    blue = w->color.b;
    alfa = w->color.a;
  }
}

void myFade::Update() {
  if (!ismyFadeEnd) {
    if (mw::Widget* w = Target()) w->color = {red, green, blue, alfa};
    if (isFadeOut) {
      alfa -= speed;
      if (alfa <= 0) {
        // Only the stored alfa is reset here: the widget keeps its last drawn alpha, and a ramp
        // restarted later begins from this value.
        if (!fadechain) alfa = 1;
        ismyFadeEnd = true;
        // Runs a copy, so the callback may replace the member, and runs before Destroy.
        if (auto done = onCompleteFadeOut) done();
        if (isFinishDestroy) mw::GameObject::Destroy(gameObject());
      }
    } else if (isFadeIn) {
      alfa += speed;
      if (alfa >= 1) {
        if (!fadechain) alfa = 0;
        ismyFadeEnd = true;
        if (auto done = onCompleteFadeIn) done();
      }
    }
    if (!istimeoutFlg && addTime >= static_cast<float>(timeout)) {
      mw::Log::Info("タイムアウト");
      istimeoutFlg = true;
      addTime = 0;
    }
  }
  addTime += mw::Time::deltaTime();
}

void myFade::InitFade() {
  if (mw::Widget* w = Target()) w->SetAlpha(0);
  // Matches the widget, so the next fade-in starts from transparent.
  alfa = 0;
  isFadeOut = false;
  isFadeIn = false;
  ismyFadeEnd = false;
  fadechain = false;
}

void myFade::Register() {
  mw::TypeRegistry::Register<myFade>(kTypeName)
      .Field("isFadeOut", &myFade::isFadeOut)
      .Field("isFadeIn", &myFade::isFadeIn)
      .Field("isFinishDestroy", &myFade::isFinishDestroy)
      .Field("timeout", &myFade::timeout)
      .Field("fadechain", &myFade::fadechain)
      .Field("speed", &myFade::speed)
      .Method("InitFade", &myFade::InitFade);
}
