/*
 * Shakes an object by running a back-and-forth position tween between its rest position and an
 * offset from it for a given time. Init finds or adds the tween and records the rest position,
 * which each shake then starts from.
 */
#include "gimmicks/ShakeScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

void ShakeScreen::Start() {
  Init();
}

void ShakeScreen::Init() {
  tween = gameObject()->GetComponent<mw::TweenPosition>();
  if (!tween) tween = gameObject()->AddComponent<mw::TweenPosition>();
  // Call Init only while the object is at rest: during a shake it would record a displaced
  // position as the new start.
  init_position = gameObject()->localPosition;
}

mw::Routine ShakeScreen::ShakeStart(float time, float speed) {
  // Covers a shake requested before Start has run.
  if (!tween) Init();
  tween->from = init_position;
  tween->to = init_position + shake_position;
  // Despite its name, speed is a duration, so a smaller value shakes faster.
  tween->duration = speed;
  tween->style = mw::TweenStyle::PingPong;
  tween->ResetToBeginning();
  tween->PlayForward();
  float counter = 0;
  // The small margin absorbs rounding in the summed frame times, which could otherwise cost an
  // extra frame.
  while (counter < time - 0.001f) {
    counter += mw::Time::deltaTime();
    co_await mw::WaitFrame{};
  }
  // The tween is not stopped here; only its style changes.
  tween->style = mw::TweenStyle::Once;
}

void ShakeScreen::ShakeFor(float time) {
  StartRoutine("ShakeStart", ShakeStart(time, shake_speed));
}

void ShakeScreen::Register() {
  mw::TypeRegistry::Register<ShakeScreen>("ShakeScreen")
      .Field("shake_position", &ShakeScreen::shake_position)
      .Field("shake_speed", &ShakeScreen::shake_speed)
      .Method("Init", &ShakeScreen::Init)
      .Method("ShakeFor", &ShakeScreen::ShakeFor);
}
