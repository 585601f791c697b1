#pragma once
// Base of the tweens: moves a value from `from` to `to` over `duration` seconds of game time after
// `delay`, once, in a loop or back and forth. A tween is enabled exactly while it plays, so it can be
// awaited (isDone). Tweens start stopped; `play_on_start` plays one forward when its object first
// becomes active (a panel whose title fades in as it is shown).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace mw {

enum class TweenStyle { Once, Loop, PingPong };

class Tweener : public Component {
 public:
  Tweener();

  float duration = 1;
  float delay = 0;
  TweenStyle style = TweenStyle::Once;
  bool play_on_start = false;
  // Seconds without any input after which the tween holds still until the next input (0: never): an
  // endless ambient motion that would otherwise redraw a resting screen every frame.
  float rest_after = 0;
  SceneEvent on_finished;  // raised when a once-tween reaches its end

  // Plays towards `to` from where it stands; restarts the delay if it was stopped.
  void PlayForward() { Play(true); }
  // Plays towards `from` from where it stands.
  void PlayReverse() { Play(false); }
  // Plays in the given direction (true: forward).
  void Play(bool forward);
  // Jumps to the start of the current direction (`from` when forward, `to` when reversed), applies
  // that value now and restarts the delay; it keeps playing or stopped as it was.
  void ResetToBeginning();
  // Not playing (never played, finished or stopped).
  bool isDone() const { return !enabled(); }
  // Where it stands, 0 (`from`) .. 1 (`to`).
  float factor() const { return static_cast<float>(factor_); }
  // Moves to a point between from (0) and to (1) and applies it now.
  void SetFactor(float f);
  // True when the last play was forward.
  bool forward() const { return direction_ > 0; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Advances by `dt` seconds as a frame would (Update feeds it the game time since the last frame).
  void Advance(double dt);

  static void Register();

 protected:
  // Applies the value at factor t (0..1) to the target.
  virtual void OnSample(float t) = 0;

 private:
  void Sample() { OnSample(static_cast<float>(factor_)); }

  double factor_ = 0;
  int direction_ = 1;
  double delay_left_ = 0;
  double last_time_ = 0;
};

template <>
struct FieldCodec<TweenStyle> {
  static void Read(const YAML::Node& n, TweenStyle& out, LoadContext& ctx) {
    std::string s = n.IsScalar() ? n.as<std::string>() : "";
    if (s == "once")
      out = TweenStyle::Once;
    else if (s == "loop")
      out = TweenStyle::Loop;
    else if (s == "ping_pong" || s == "pingpong" || s == "ping-pong")
      out = TweenStyle::PingPong;
    else
      ctx.Fail(n, "expected a tween style: once, loop or ping_pong");
  }
};

}  // namespace mw
