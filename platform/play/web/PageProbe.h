#pragma once
// What the web page's tests may ask the running game, through functions the page calls
// (mw_web_point, mw_web_pref): where a finger would press an object, and what the store holds. Costs
// nothing until asked; web build only.
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace mw {

class PageProbe {
 public:
  // The design-screen point (1280 x 1920, y down) a tap on the active object at `path` (or named so)
  // presses, as a play script's tap would; nullopt when there is no such active object.
  static std::optional<Vec2> PointOf(const std::string& path);
  // The string stored under `key`, or nullopt when the store has no such key.
  static std::optional<std::string> Pref(const std::string& key);
};

}  // namespace mw
