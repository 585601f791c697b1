/*
 * Carries out a parsed play script command by command, turning each into queued input, frames of
 * the game, or a check on its state. Run hands every command to Execute, which reports success as
 * nullopt and failure as a text, so the first text ends the script. Gestures queue input first and
 * then call Step, since the frame that follows is what consumes it. Checks run no frame of their
 * own. The hooks are shared by the whole process, while the two trace marks belong to one runner
 * and carry over from one Run to the next.
 */
#include "platform/play/PlayScriptRunner.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Camera.h"
#include "platform/input/Collider.h"
#include "platform/input/HitTest.h"
#include "platform/play/Trace.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Widget.h"

namespace mw {
namespace {

struct Hooks {
  PlayScriptRunner::PrefProbe pref;
  PlayScriptRunner::PrefWriter pref_writer;
  PlayScriptRunner::AdsHook ads;
  std::map<std::string, PlayScriptRunner::Expectation> expectations;
};
// A function-local static is built on first use, so hooks can be registered during static
// initialisation in any order.
Hooks& H() {
  static Hooks hooks;
  return hooks;
}

// Frames of 1/60 s summed in floating point land a hair short of round times.
constexpr double kTimeSlack = 1e-6;

// `fmt` must hold exactly one conversion for a double. Results longer than 63 characters are cut
// by snprintf.
std::string Format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

std::string PointText(Vec2 p) {
  return "(" + Format("%.1f", p.x) + ", " + Format("%.1f", p.y) + ")";
}

// An object waiting to be destroyed counts as gone, even while it is still reachable and active.
bool Usable(const GameObject* o) {
  return o && o->activeInHierarchy() && !o->destroyPending();
}

// A name with a slash is a path from a scene root; otherwise the first active object of that name.
GameObject* FindActive(const std::string& name) {
  // FindPath can return an inactive object, which FindAny relies on, so the result has to be
  // filtered here.
  if (name.find('/') != std::string::npos) {
    GameObject* o = SceneManager::FindPath(name);
    return Usable(o) ? o : nullptr;
  }
  return SceneManager::FindObject(name);
}

// Depth first, with a parent tried before its children. An object about to be destroyed hides its
// whole subtree from the search.
GameObject* FindNamedIn(GameObject* o, const std::string& name) {
  if (o->destroyPending()) return nullptr;
  if (o->name == name) return o;
  for (const auto& c : o->children())
    if (GameObject* g = FindNamedIn(c.get(), name)) return g;
  return nullptr;
}

// The same lookup with inactive objects included, to tell "inactive" from "missing".
GameObject* FindAny(const std::string& name) {
  if (name.find('/') != std::string::npos) return SceneManager::FindPath(name);
  for (Scene* s : SceneManager::LoadedScenes())
    for (const auto& r : s->roots())
      if (GameObject* g = FindNamedIn(r.get(), name)) return g;
  return nullptr;
}

std::string SceneNames() {
  std::string out;
  // The persistent scene is left out here and in the `scene` check alike, so a failure message
  // never names a scene that the check would refuse.
  for (Scene* s : SceneManager::LoadedScenes())
    if (s != SceneManager::PersistentScene()) out += (out.empty() ? "" : ", ") + s->name();
  return out;
}

// The text of a trace line without its time.
std::string TraceText(const std::string& line) {
  // Only the first blank is cut, so "12.345 sound Big Door" gives "sound Big Door" with the blank
  // in the name kept.
  size_t space = line.find(' ');
  return space == std::string::npos ? line : line.substr(space + 1);
}

}  // namespace

PlayScriptRunner::PlayScriptRunner(std::function<void()> step) : step_(std::move(step)) {}

void PlayScriptRunner::SetPrefProbe(PrefProbe probe) {
  H().pref = std::move(probe);
}
void PlayScriptRunner::SetPrefWriter(PrefWriter writer) {
  H().pref_writer = std::move(writer);
}
void PlayScriptRunner::RegisterExpectation(const std::string& kind, Expectation check) {
  H().expectations[kind] = std::move(check);
}
void PlayScriptRunner::SetAdsHook(AdsHook hook) {
  H().ads = std::move(hook);
}
// Assigning a fresh Hooks drops the registered expectations along with the three single hooks. The
// effect reaches every runner.
void PlayScriptRunner::ResetHooks() {
  H() = Hooks{};
}

PlayScriptRunner::Result PlayScriptRunner::Run(const PlayScript& script) {
  for (const auto& cmd : script.commands()) {
    if (auto failure = Execute(cmd)) {
      return {1, script.file() + ":" + std::to_string(cmd.line) + " (t=" + Format("%.3f", Time::time()) +
                     "): " + *failure};
    }
  }
  return {0, ""};
}

// Expects `numbers` to hold as many values as the command reads, because they are indexed without
// a check. Tilt, Type, Screen, Hold, Release, Ads and Pref return without running a frame, so the
// game sees their effect from the next command that steps.
std::optional<std::string> PlayScriptRunner::Execute(const PlayScript::Command& cmd) {
  using Op = PlayScript::Op;
  switch (cmd.op) {
    case Op::Tap:
      return Tap(cmd.text);
    case Op::Press:
      return Press(cmd.text);
    case Op::Key:
      // The name must be one that KeyNamed knows, as the result is dereferenced directly. The key
      // is queued before the step so that this very frame sees it.
      Input::QueueKey(*Input::KeyNamed(cmd.text));
      return Step();
    case Op::Hold:
    case Op::Release:
      Input::SetKeyHeld(*Input::KeyNamed(cmd.text), cmd.op == Op::Hold);
      return std::nullopt;
    case Op::TapAt:
      return TapAt(static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1]));
    case Op::Drag:
      return Drag(cmd.text, {static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])},
                  cmd.frames);
    case Op::Pinch:
      return Pinch(cmd.text, static_cast<float>(cmd.numbers[0]), cmd.frames);
    case Op::Tilt:
      Input::SetAcceleration({static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1]),
                              static_cast<float>(cmd.numbers[2])});
      return std::nullopt;
    case Op::Screen:
      Screen::SetTall(cmd.text == "tall");
      Screen::SetSize(static_cast<int>(cmd.numbers[0]), static_cast<int>(cmd.numbers[1]));
      return std::nullopt;
    case Op::Type:
      if (!TextInput::Type(cmd.text)) return "cannot type \"" + cmd.text + "\": no text input has the focus";
      return std::nullopt;
    case Op::Wait: {
      // The slack keeps a wait from running one frame too many: at 1/60 s a frame, `wait 0.5` ends
      // after 30 frames even if the sum comes to 0.4999999. A wait of 0 runs no frame.
      double end = Time::time() + cmd.seconds;
      while (Time::time() + kTimeSlack < end)
        if (auto f = Step()) return f;
      return std::nullopt;
    }
    case Op::Frames:
      for (long i = 0; i < cmd.frames; ++i)
        if (auto f = Step()) return f;
      return std::nullopt;
    case Op::Until: {
      double end = Time::time() + cmd.seconds;
      // The condition is checked before the first frame, so one that already holds costs no game
      // time, and again after each frame, including the one that reaches the time-out. The text of
      // the latest check goes into the failure message.
      auto why = Check(cmd.condition);
      while (why) {
        if (Time::time() + kTimeSlack >= end)
          return "expected " + cmd.condition.ToString() + " within " + Format("%g", cmd.seconds) + " s but " +
                 *why;
        if (auto f = Step()) return f;
        why = Check(cmd.condition);
      }
      return std::nullopt;
    }
    case Op::Expect:
      if (auto why = Check(cmd.condition)) return "expected " + cmd.condition.ToString() + " but " + *why;
      return std::nullopt;
    case Op::Ads:
      if (!H().ads) return "cannot steer the ads: ads are not available in this build";
      if (auto why = H().ads(cmd.text)) return "ads " + cmd.text + " failed: " + *why;
      return std::nullopt;
    case Op::Pref:
      if (!H().pref_writer)
        return "cannot store pref " + cmd.text + ": preferences are not available in this build";
      if (auto why = H().pref_writer(cmd.text, cmd.value))
        return "cannot store pref " + cmd.text + ": " + *why;
      return std::nullopt;
    case Op::Kill:
      std::fflush(nullptr);  // what the trace printed so far, as a log collector would have it
      // SIGKILL cannot be caught, so no destructor or exit handler runs and unflushed output would
      // be lost. That is why the flush comes first.
      std::raise(SIGKILL);
      return "kill: the process outlived SIGKILL";
  }
  return std::nullopt;
}

std::optional<std::string> PlayScriptRunner::Step() {
  double before = Time::time();
  step_();
  // `wait` and `until` end by game time, so a clock that stands still would keep them looping
  // forever. Failing here turns that into an ordinary script failure.
  if (Time::time() <= before) return "the frame step did not advance the game clock";
  return std::nullopt;
}

std::optional<std::string> PlayScriptRunner::Check(const PlayScript::Condition& c) {
  const std::string& kind = c.kind;
  // The conditional makes a temporary string, a copy when there is an argument, and binding it to
  // the reference keeps it alive to the end of the function.
  const std::string& arg = c.args.empty() ? std::string() : c.args[0];
  if (kind == "scene") {
    for (Scene* s : SceneManager::LoadedScenes())
      if (s != SceneManager::PersistentScene() && s->name() == arg) return std::nullopt;
    std::string names = SceneNames();
    return names.empty() ? "no scene is loaded" : "the loaded scenes are " + names;
  }
  if (kind == "active" || kind == "inactive") {
    // A missing object fails `inactive` as well as `active`, so a misspelt name cannot pass as an
    // inactive object.
    bool active = FindActive(arg) != nullptr;
    if (!active && !FindAny(arg)) return "there is no object named " + arg;
    if (active == (kind == "active")) return std::nullopt;
    return active ? "it is active" : "it is inactive";
  }
  if (kind == "log") {
    if (Log::Contains(arg)) return std::nullopt;
    return "no log line contains it";
  }
  if (kind == "pref" || kind == "nopref") {
    if (!H().pref) return "preferences are not available in this build";
    std::optional<std::string> value = H().pref(arg);
    // `nopref` asks only whether the key is set: a key stored with an empty string still fails it.
    // `pref` needs a second argument and compares the whole string, so "1" and "1.0" differ.
    if (kind == "nopref")
      return value ? std::optional<std::string>("it is \"" + *value + "\"") : std::nullopt;
    if (!value) return "it is not set";
    if (*value != c.args[1]) return "it is \"" + *value + "\"";
    return std::nullopt;
  }
  if (kind == "sound") return CheckSound(arg);
  if (kind == "stopped") return CheckStopped(arg);
  // Reached only for kinds not handled above, so registering a check under a built-in name such as
  // "scene" has no effect. An empty function counts as not registered.
  auto it = H().expectations.find(kind);
  if (it == H().expectations.end() || !it->second) return "'" + kind + "' is not available in this build";
  return it->second(c.args);
}

std::optional<std::string> PlayScriptRunner::CheckSound(const std::string& name) {
  return FindTraced(
      sound_mark_,
      [&](const std::string& text) { return text == "sound " + name || text == "music " + name; },
      {"sound ", "music "}, "nothing was played since the last expect sound", "only heard ");
}

// The fade after the name varies, so only the start of the line is compared. The blank after the
// name keeps `stopped Door` from accepting "stop Doorbell 0.5".
std::optional<std::string> PlayScriptRunner::CheckStopped(const std::string& name) {
  return FindTraced(
      stop_mark_, [&](const std::string& text) { return text.rfind("stop " + name + " ", 0) == 0; },
      {"stop "}, "nothing was stopped since the last expect stopped", "only stopped ");
}

// A failed search does not move the mark past the lines it read, so an `until` reads them again
// together with the new ones on its next try.
std::optional<std::string> PlayScriptRunner::FindTraced(uint64_t& mark,
                                                        const std::function<bool(const std::string&)>& wanted,
                                                        const std::vector<std::string>& kinds,
                                                        const std::string& none, const std::string& only) {
  if (mark > Trace::Count()) mark = 0;  // the trace was cleared since
  uint64_t next = 0;
  std::vector<std::string> lines = Trace::LinesSince(mark, &next);
  // Counted back from the end because the trace drops old lines, so the first line returned may
  // have a higher number than `mark`. With mark 5, next 12 and 7 lines, first is 5, and a match at
  // i = 2 moves the mark to 8.
  const uint64_t first = next - lines.size();
  std::string seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = TraceText(lines[i]);
    if (wanted(text)) {
      // later lines stay for the next expect, even those of the same frame
      mark = first + i + 1;
      return std::nullopt;
    }
    for (const std::string& kind : kinds)
      if (text.rfind(kind, 0) == 0) {
        seen += (seen.empty() ? "" : ", ") + text;
        break;
      }
  }
  return seen.empty() ? none : only + seen;
}

Vec2 PlayScriptRunner::ScreenPointOf(const GameObject& o) {
  return HitTest::ScreenPointOf(o);
}

// Takes two frames, one with the finger down and one with it lifted. A point off the screen is
// refused before anything is queued.
std::optional<std::string> PlayScriptRunner::TapAt(float x, float y) {
  Vec2 p{x, y};
  if (!HitTest::OnScreen(p)) return "cannot tap at " + PointText(p) + ": it is off the screen";
  Input::QueuePointerDown(p);
  if (auto f = Step()) return f;
  Input::QueuePointerUp(p);
  return Step();
}

// Once an active object is found, `point` is written even if the result is a failure for being off
// the screen. FindAny serves only to word the message.
std::optional<std::string> PlayScriptRunner::Target(const std::string& verb, const std::string& name,
                                                    Vec2& point) {
  GameObject* o = FindActive(name);
  if (!o)
    return "cannot " + verb + " " + name + ": " +
           (FindAny(name) ? "it is inactive" : "there is no object named " + name);
  point = ScreenPointOf(*o);
  if (!HitTest::OnScreen(point))
    return "cannot " + verb + " " + name + ": its centre " + PointText(point) + " is off the screen";
  return std::nullopt;
}

std::optional<std::string> PlayScriptRunner::Tap(const std::string& name) {
  Vec2 p;
  if (auto why = Target("tap", name, p)) return why;
  return TapAt(p.x, p.y);
}

// Both ends are checked before the finger goes down, so a refused drag leaves no press behind. It
// takes `frames` + 2 frames: press, moves, release.
std::optional<std::string> PlayScriptRunner::Drag(const std::string& name, Vec2 by, long frames) {
  Vec2 from;
  if (auto why = Target("drag", name, from)) return why;
  Vec2 to = from + by;
  if (!HitTest::OnScreen(to))
    return "cannot drag " + name + " to " + PointText(to) + ": it is off the screen";
  Input::QueuePointerDown(from);
  if (auto f = Step()) return f;
  for (long i = 1; i <= frames; ++i) {
    // Each point is worked out from the start rather than from the previous one, so rounding does
    // not add up. Moving by 100 over 10 frames gives 10, 20 and so on, with the last move at the
    // full distance.
    Input::QueuePointerMove(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
    if (auto f = Step()) return f;
  }
  Input::QueuePointerUp(to);
  return Step();
}

// The closing gap is never below 100 pixels: a change of -50 goes from 200 to 150, while -300
// starts at 400 and ends at 100.
std::optional<std::string> PlayScriptRunner::Pinch(const std::string& name, float change, long frames) {
  Vec2 center;
  if (auto why = Target("pinch", name, center)) return why;
  // Far enough apart that closing by `change` never makes the fingers cross.
  const float start = std::max(200.0f, 100.0f - change);
  auto fingers = [&](float gap, Vec2& a, Vec2& b) {
    a = center - Vec2{gap / 2, 0};
    b = center + Vec2{gap / 2, 0};
  };
  Vec2 a, b;
  // The gap changes steadily between these two values, so testing the widest and the narrowest
  // covers every position between them.
  for (float gap : {start, start + change}) {
    fingers(gap, a, b);
    if (!HitTest::OnScreen(a) || !HitTest::OnScreen(b))
      return "cannot pinch " + name + ": a finger at " + PointText(a) + " or " + PointText(b) +
             " would be off the screen";
  }
  fingers(start, a, b);
  // One finger goes through the pointer queue and the other is touch 1. Both are queued before
  // each step, so they go down, move and lift in the same frames.
  Input::QueuePointerDown(a);
  Input::QueueTouch(1, b, TouchPhase::Began);
  if (auto f = Step()) return f;
  for (long i = 1; i <= frames; ++i) {
    fingers(start + change * (static_cast<float>(i) / static_cast<float>(frames)), a, b);
    Input::QueuePointerMove(a);
    Input::QueueTouch(1, b, TouchPhase::Moved);
    if (auto f = Step()) return f;
  }
  Input::QueuePointerUp(a);
  Input::QueueTouch(1, b, TouchPhase::Ended);
  return Step();
}

// Taps the first bound button that is clickable and on the screen, going through the input queue
// instead of calling the handler. If none qualifies, the message gives the reason for the last one
// tried.
std::optional<std::string> PlayScriptRunner::Press(const std::string& handler) {
  std::vector<Button*> bound = Button::BoundTo(handler);
  if (bound.empty()) return "cannot press " + handler + ": no active button is bound to it";

  std::string why;
  for (Button* b : bound) {
    GameObject* o = b->gameObject();
    Vec2 p = ScreenPointOf(*o);
    if (!b->Clickable())
      why = "the button " + o->Path() + " is disabled";
    else if (!HitTest::OnScreen(p))
      why = "the button " + o->Path() + " is off the screen at " + PointText(p);
    else
      return TapAt(p.x, p.y);
  }
  return "cannot press " + handler + ": " + why;
}

}  // namespace mw
