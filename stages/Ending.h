#pragma once
// The ending: the first part of its story in the underground room, then, after a change of place and
// music, the second part at home in the sun, and last the result screen built up in three timed steps.
// The result screen's buttons (title, stage select, sharing, the player's record) are bound in the
// scene and work while the ending holds event mode.
#include <cstdint>

#include "engine/GameManager.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}

class Ending : public GameManager {
 public:
  mw::GameObject* result_obj = nullptr;    // the result screen's backdrop, shown first
  mw::GameObject* top_frame = nullptr;     // shown 2 s after the backdrop
  mw::GameObject* center_frame = nullptr;  // these three 2 s after the top frame
  mw::GameObject* bottom_frame = nullptr;
  mw::GameObject* description_frame = nullptr;
  mw::GameObject* grandfather = nullptr;  // his figure in the underground; "photo_up" lifts the photo
  mw::GameObject* photo = nullptr;        // the photo at the coffin's foot until he takes it up

  // The tap button moved on: "bell" rings the church bell; "photo_up" puts the photo in Grandfather's
  // hands, held up.
  void TapBtnAction() override;
  // Back or close, after the common handling: closing the first part starts the second, closing the
  // second shows the result screen; later presses change nothing.
  void BackBtnAction() override;

  // A result-screen button: the player's record and the credits (scene "Result"), behind the scene
  // fade; ignored while the system buttons are locked.
  void BtnResult();

  static void Register();

 protected:
  // The opening in silence: the room behind the fade, the text window faded in at once, the first part.
  mw::Routine StartSequence() override;

 private:
  mw::Routine EndingEvent();
  mw::Routine ResultShow();

  int32_t ending_flg = 0;
};
