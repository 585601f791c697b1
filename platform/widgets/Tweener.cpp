#include "platform/widgets/Tweener.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace mw {
namespace {
// The same slack the routine waits allow, so "wait the tween's duration" sees the tween done.
constexpr double kEnd = 1e-6;
}  // namespace

Tweener::Tweener() {
  SetEnabled(false);
}

void Tweener::Awake() {
  if (play_on_start) PlayForward();
}

void Tweener::OnEnable() {
  // time spent disabled or on an inactive object does not count
  last_time_ = Time::time();
}

void Tweener::Play(bool forward) {
  direction_ = forward ? 1 : -1;
  if (!enabled()) {
    // a running tween keeps its clock and only turns; a stopped one starts counting now
    delay_left_ = delay;
    last_time_ = Time::time();
    SetEnabled(true);
  }
  if (delay_left_ > 0) return;
  // a zero-length tween lands at once; any other shows where it starts
  if (duration <= 0)
    Advance(0);
  else
    Sample();
}

void Tweener::ResetToBeginning() {
  factor_ = direction_ > 0 ? 0 : 1;
  delay_left_ = delay;
  last_time_ = Time::time();
  Sample();
}

void Tweener::SetFactor(float f) {
  factor_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0;
  Sample();
}

void Tweener::Update() {
  double now = Time::time();
  double dt = now - last_time_;
  last_time_ = now;
  // an ambient motion holds still while the player rests, so a resting screen draws nothing
  if (rest_after > 0 && Input::IdleSeconds() >= rest_after) return;
  Advance(dt);
}

void Tweener::Advance(double dt) {
  if (!enabled()) return;
  if (dt < 0 || !std::isfinite(dt)) dt = 0;
  if (delay_left_ > 0) {
    double used = std::min(dt, delay_left_);
    delay_left_ -= used;
    dt -= used;
    if (delay_left_ > kEnd) return;
    delay_left_ = 0;
  }
  // a zero or negative duration covers the whole way in one step
  double step = duration > 0 ? dt / duration : 1.0;
  bool finished = false;
  switch (style) {
    case TweenStyle::Once:
      factor_ += direction_ * step;
      if (direction_ > 0 && factor_ >= 1 - kEnd) {
        factor_ = 1;
        finished = true;
      } else if (direction_ < 0 && factor_ <= kEnd) {
        factor_ = 0;
        finished = true;
      }
      break;
    case TweenStyle::Loop:
      factor_ += direction_ * step;
      if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
      break;
    case TweenStyle::PingPong: {
      // one cycle is there and back: phase 0..1 runs forward, 1..2 backward
      double phase = direction_ > 0 ? factor_ : 2 - factor_;
      phase = std::fmod(phase + step, 2.0);
      if (phase < 0) phase += 2;
      if (phase <= 1) {
        factor_ = phase;
        direction_ = 1;
      } else {
        factor_ = 2 - phase;
        direction_ = -1;
      }
      break;
    }
  }
  Sample();
  if (finished) {
    // stop before the listeners run, so one of them may play it again
    SetEnabled(false);
    on_finished.Invoke();
  }
}

void Tweener::Register() {
  TypeRegistry::Register<Tweener>("Tweener")
      .Field("duration", &Tweener::duration)
      .Field("delay", &Tweener::delay)
      .Field("style", &Tweener::style)
      .Field("play_on_start", &Tweener::play_on_start)
      .Field("rest_after", &Tweener::rest_after)
      .Field("on_finished", &Tweener::on_finished)
      .Method("PlayForward", &Tweener::PlayForward)
      .Method("PlayReverse", &Tweener::PlayReverse)
      .Method("Play", &Tweener::Play)
      .Method("ResetToBeginning", &Tweener::ResetToBeginning);
}

}  // namespace mw
