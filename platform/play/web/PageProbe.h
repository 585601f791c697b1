#pragma once
// What the web page's tests may ask the running game, through functions the page calls
// (mw_web_point, mw_web_button, mw_web_check, mw_web_pref): where a finger would press an object or a
// handler's button, whether a play script's condition holds, and what the store holds. Costs nothing
// until asked; web build only.
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace mw {

class PageProbe {
 public:
  // The design-screen point (1280 x Screen::DesignHeight(), y down) a tap on the active object at `path` (or
  // named so) presses, as a play script's tap would; nullopt when there is no such active object.
  static std::optional<Vec2> PointOf(const std::string& path);
  // The design-screen point of the first clickable, on-screen button bound to `handler`, as a play
  // script's press would take it; nullopt when there is none.
  static std::optional<Vec2> ButtonPointOf(const std::string& handler);
  // Whether the play-script condition `condition` ("scene Title", "text Intro 2", "sound st_bell_01")
  // holds now: nullopt when it does, else what was found instead. Sound and stop conditions read the
  // trace after what the previous such check matched, as in a script.
  static std::optional<std::string> Check(const std::string& condition);
  // The string stored under `key`, or nullopt when the store has no such key.
  static std::optional<std::string> Pref(const std::string& key);
};

}  // namespace mw
