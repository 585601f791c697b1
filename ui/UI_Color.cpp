/*
 * Tints an object's sprite to a second colour and back with a colour tween, keeping its collider
 * enabled only while the tint runs. Init must come first, as it finds the components and records
 * the original colour. Both directions share Tint and differ only in which colour comes first.
 */
#include "ui/UI_Color.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenColor.h"

namespace {
// Collider on, the tween from `from` to `to` over `time` from its start, wait, collider off.
mw::Routine Tint(mw::TweenColor* tween, mw::BoxCollider2D* col2d, mw::Color from, mw::Color to, float time) {
  if (col2d) col2d->SetEnabled(true);
  if (tween) {
    tween->from = from;
    tween->to = to;
    tween->duration = time;
    // a tween last played in reverse would otherwise reset to its end
    if (!tween->forward()) tween->PlayForward();
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  // Without a tween the wait still runs, so the collider is on for the same time.
  co_await mw::WaitSeconds{time};
  if (col2d) col2d->SetEnabled(false);
}
}  // namespace

void UI_Color::Init() {
  if (!obj) {
    mw::Log::Error("UI_Color: no object");
    return;
  }
  sprite = obj->GetComponent<mw::Sprite>();
  tween = obj->GetComponent<mw::TweenColor>();
  col2d = obj->GetComponent<mw::BoxCollider2D>();
  if (!tween) mw::Log::Error("UI_Color: " + obj->name + " has no colour tween");
  // Taken from the sprite as it looks now, so calling Init during a tint would make the tinted
  // colour the original.
  if (sprite) origin_color = sprite->color;
}

mw::Routine UI_Color::ColorChange(float time) {
  return Tint(tween, col2d, origin_color, change_color, time);
}

// Starts from change_color whatever the sprite shows, and the colours are copied at the call, so
// later edits don't affect a running tint.
mw::Routine UI_Color::ColorReturn(float time) {
  return Tint(tween, col2d, change_color, origin_color, time);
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
