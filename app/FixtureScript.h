#pragma once
// Drives the engine's fixture scene (tests/scenes/fixture.yaml), the scene the window shows until the
// game's own scenes exist: a status label fed by a routine with waits, a button that moves a layer, a
// blocker that catches a tap.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace mw {
class Label;
}

class FixtureScript : public mw::Component {
 public:
  mw::Label* status = nullptr;       // shows what the fixture is doing
  mw::GameObject* layer = nullptr;   // the layer the button moves
  mw::GameObject* blocker = nullptr; // full-screen catcher shown over the button
  float step = 300;                  // how far one press moves the layer, design pixels
  int moves = 0;
  int blocked_taps = 0;

  // Starts the intro routine: a wait, then the ready message.
  void Start() override;
  // Button handler: moves the layer one step to the right, wrapping back after three.
  void MoveLayer();
  // Shows the blocker: the next tap lands on it, not on the button.
  void ShowBlocker();
  // Blocker handler: counts the caught tap and hides the blocker again.
  void BlockerTapped();
  static void Register();

 private:
  mw::Routine Intro();
  void Say(const std::string& text);
};
