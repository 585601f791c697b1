#pragma once
// The game-over panel: its title fades in, then the yes/no buttons appear. A first tap highlights a
// button ("btn_overyes_01" / "btn_overno_01"), a tap on the highlighted one confirms (GameEngine).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class Sprite;
}  // namespace mw

class UI_Gameover : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;        // the panel
  mw::GameObject* title = nullptr;      // the title, with an alpha tween that plays as the panel shows
  mw::GameObject* btn_frame = nullptr;  // the frame with the two buttons
  mw::Sprite* btn_yes = nullptr;
  mw::Sprite* btn_no = nullptr;

  // Routine: shows the panel, waits the title tween's duration + 1 s, shows the buttons.
  mw::Routine GameOverShow();
  // Highlights "yes" or "no" and shows the other plain; anything else changes nothing.
  void ChangeBtn(const std::string& btn);

  static void Register();
};
