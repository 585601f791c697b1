#pragma once
// Keeps the game's own screens readable: every label shown fits its box and touches no other label and
// no icon of a button, and no text window or portrait covers the picture of an open close-up, which
// stays inside its frame. Play scripts check it with `expect layout fits` (the screen as it is) and
// `expect layout fits everywhere` (each location, each panel, each hint tab and each page of the clue
// notebook, and each close-up with the text window and a portrait over it), at the screen size and
// language the run has.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mw {
class ArtBounds;
class GameObject;
}  // namespace mw

class LayoutClearance {
 public:
  // What is wrong on the screen as it is now; nullopt when nothing is.
  static std::optional<std::string> CheckShown();
  // Walks the live adventure scene's locations, panels, hint tabs and close-ups, opening and closing
  // them, and reports the first fault with where it was found. It changes what is open: use it last.
  static std::optional<std::string> CheckEverywhere();

 private:
  static std::optional<std::string> CheckLabels();
  static std::optional<std::string> CheckCloseUp(mw::ArtBounds& art);
};
