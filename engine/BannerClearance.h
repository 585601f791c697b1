#pragma once
// Keeps the banners off the game's own UI: no active button and no panel title may lie under a banner.
// Play scripts check it with `expect clearof banners` (the banners shown now) and `expect clearof
// banners everywhere` (each location and panel with the bottom banner, the between-stages panel with
// the rectangle banner too).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class GameManager;

class BannerClearance {
 public:
  // What the banner views shown right now cover: nullopt when no button or title lies under one, else
  // the first overlap ("UIRoot/Joint/Window/JointNext lies under the rectangle banner").
  static std::optional<std::string> CheckShown();
  // Walks every location of the live adventure scene, then every panel, with the bottom banner's place,
  // and the between-stages panel with the rectangle banner's too. It moves the location and opens and closes
  // panels: use it last.
  static std::optional<std::string> CheckEverywhere();

  // Shows every location of `game` in turn, as the player sees it with the move buttons up, and runs
  // `check` at each; the first fault, with its location, or nullopt.
  static std::optional<std::string> EachLocation(GameManager& game,
                                                 const std::function<std::optional<std::string>()>& check);

 private:
  struct Band {
    const char* name;
    mw::Rect rect;  // design screen, top-left origin
  };
  static std::optional<std::string> Check(const std::vector<Band>& bands);
};
