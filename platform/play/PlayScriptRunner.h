#pragma once
// Plays a PlayScript against the running engine on the caller's frame step: taps go through the input
// queue exactly as a finger's would, waits run frames, expectations read the loaded scenes, the log, the
// trace and hooks that the game fills in.
//
// The game's own kinds of expectation (upscreen, item, selected, text, ...) and the preference store and
// ad service live above this layer; they plug in through the static hooks below, which stay until
// replaced or ResetHooks.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/play/PlayScript.h"

namespace mw {

class GameObject;

class PlayScriptRunner {
 public:
  struct Result {
    int exit_code = 0;    // 0: every command passed; 1: an expectation failed or a tap was impossible
    std::string message;  // "script.play:12 (t=3.250): expected Door active but it is inactive"
  };

  // Answers whether an expectation holds: nullopt when it does, else what was found instead, written to
  // follow "expected <kind> <args> but " ("the upscreen is Desk").
  using Expectation = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
  // The stored value of a preference key, or nullopt when it is not set.
  using PrefProbe = std::function<std::optional<std::string>(const std::string& key)>;
  // Stores a string preference; nullopt on success, else why it could not be stored.
  using PrefWriter =
      std::function<std::optional<std::string>(const std::string& key, const std::string& value)>;
  // Steers the ad service ("fill", "nofill", "failshow", "closeearly"); nullopt on success, else why not.
  using AdsHook = std::function<std::optional<std::string>(const std::string& mode)>;

  // `step` runs exactly one frame of the game (Engine::Tick plus whatever the caller's loop adds).
  explicit PlayScriptRunner(std::function<void()> step);

  // Runs every command in order and stops at the first failure. Exceptions of `step` pass through.
  Result Run(const PlayScript& script);

  // Where `expect pref` / `expect nopref` read the preference store.
  static void SetPrefProbe(PrefProbe probe);
  // Where `pref KEY VALUE` writes into the preference store.
  static void SetPrefWriter(PrefWriter writer);
  // Adds (or replaces) the check of an expectation kind that this layer does not know.
  static void RegisterExpectation(const std::string& kind, Expectation check);
  // Where `ads MODE` goes.
  static void SetAdsHook(AdsHook hook);
  // Drops every hook and registered expectation (tests).
  static void ResetHooks();

  // The design-screen point a tap on `object` presses: the centre of its collider, else of its widget,
  // else its origin, through the camera of its layer.
  static Vec2 ScreenPointOf(const GameObject& object);

 private:
  // nullopt when the command passed, else the failure text (without the script position).
  std::optional<std::string> Execute(const PlayScript::Command& cmd);
  std::optional<std::string> Check(const PlayScript::Condition& c);
  std::optional<std::string> CheckSound(const std::string& name);
  std::optional<std::string> CheckStopped(const std::string& name);
  // The first trace line after `mark` that `wanted` accepts moves the mark past it; else why not: `none`,
  // or `only` and the lines of `kinds` that were seen.
  std::optional<std::string> FindTraced(uint64_t& mark, const std::function<bool(const std::string&)>& wanted,
                                        const std::vector<std::string>& kinds, const std::string& none,
                                        const std::string& only);
  std::optional<std::string> Tap(const std::string& name);
  std::optional<std::string> Press(const std::string& handler);
  std::optional<std::string> TapAt(float x, float y);
  std::optional<std::string> Drag(const std::string& name, Vec2 by, long frames);
  std::optional<std::string> Pinch(const std::string& name, float change, long frames);
  // The active object NAME and the screen point a finger presses on it, or why there is none.
  std::optional<std::string> Target(const std::string& verb, const std::string& name, Vec2& point);
  std::optional<std::string> Step();

  std::function<void()> step_;
  // Trace lines before this one are spent: `expect sound` looks only after the line the previous one matched.
  uint64_t sound_mark_ = 0;
  // The same for `expect stopped`.
  uint64_t stop_mark_ = 0;
};

}  // namespace mw
