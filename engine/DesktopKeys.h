#pragma once
// The keyboard conventions of desktop games, played through the buttons on screen: Esc goes back
// (closes the top panel, the close-up or the text), Enter and Space advance the text and, on its last
// page, close it, and take the stage-clear banner away, H opens the hints, M opens or closes the menu,
// N opens or closes the clue notebook (whose pages Enter and Space turn), Plus and Minus make the text
// larger or smaller (as the menu's text size button does, in single steps). A key presses the first of
// its buttons that a finger could tap right now (shown, enabled and not covered), so it does exactly
// what that tap would and nothing when no such button is there.
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace mw {
class GameObject;
}
class DesktopKeys {
 public:
  // Installs the key handling into every frame (after the pointer dispatch); the window and play
  // scripts queue the keys.
  static void Install();
  // The handlers a key may press, the top-most panel's first.
  static const std::vector<std::string>& HandlersOf(mw::Key key);
  // Presses the first reachable button bound to one of `handlers`; false when there is none.
  static bool PressFirst(const std::vector<std::string>& handlers);

 private:
  static void Handle();
  // The text window of the live adventure scene (null when it has none), and whether it is open.
  static mw::GameObject* TextFrame();
  static bool TextShown();
  // Presses a shown button bound to `handler` that lies under the open text window and under nothing
  // else; false when there is none.
  static bool PressUnderText(const std::string& handler);
};
