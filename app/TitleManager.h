#pragma once
// The title scene's script: records the device class, fades the logo and the buttons in one after the
// other with a chime and the title music, keeps the buttons dead until that show is over, and sends the
// player to the first stage on the very first start and to the stage select ever after.
#include <string>

#include "engine/MenuSceneScript.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}
class UI_Fade;

class TitleManager : public MenuSceneScript {
 public:
  UI_Fade* title_frame = nullptr;       // the logo
  UI_Fade* btn_frame = nullptr;         // the panel behind the start button
  mw::GameObject* btn_start = nullptr;  // its 2D collider is switched on when the show ends
  UI_Fade* btn_report = nullptr;        // on an object with a 2D collider, switched on with the others
  UI_Fade* btn_policy = nullptr;        // likewise
  std::string policy_url;               // taken from MainController::PRIVASY_URL on creation
  // Shown in the start button's place when a stage in progress is stored: its continue button and the
  // way to the stage select. Inactive in the scene.
  mw::GameObject* continue_offer = nullptr;

  // What the start button leads to: "Start" (the first stage) while "FirstStart" reads "yes" or is
  // absent, else "Select". Reads the store only.
  static std::string StartTarget();
  // The device class stored as "use_terminal": "and_tablet" on a tablet, else "smartphone".
  static std::string TerminalName();

  // Creation: stage number, UI holder and location manager set up, the four fades at their start alpha
  // (invisible), "use_terminal" written, policy_url taken from the configuration.
  void Awake() override;

  // The start button: while the system lock is off, plays "btn_start", settles the target (the first
  // start writes "FirstStart" = "no" and goes to "Start"), stops the music over 1.8 s and moves to the
  // target behind the full-screen fade (0 -> 1 over 2 s); locks the system buttons for 0.01 s.
  // With a stage in progress stored (and continue_offer set), the start button instead offers to continue
  // it: the start button gives way to continue_offer.
  void BtnStart();
  // While the system lock is off: plays "btn_start", stops the music over 1.8 s and moves to the stored
  // stage behind the full-screen fade, which then comes back as it was left; to the stage select when the
  // record has gone meanwhile. Locks the system buttons for 0.01 s.
  void BtnContinue();
  // While the system lock is off: plays "btn_start" and moves to "Select" behind the same fade, the
  // music still playing; locks the system buttons for 0.01 s.
  void BtnSelect();
  // Opens policy_url in the device's browser; when no page can be opened (the link is refused, or the
  // system reports a few frames later that nothing opened it), a short notice in the player's language
  // says so and gives the address.
  void BtnPolicy();
  // The notice's words in English (their translations are in the table of UI texts).
  static constexpr const char* kPolicyNotice = "The privacy policy cannot be opened here. Read it at:";
  // A package window over the title closed: plays "btn_close", the music "title", and the show again.
  void RynPackageClose();

  // Routine: "title_events" = "title", 1 s, the chime with the logo fading in (1.5 s), the button panel
  // (1.5 s), the music "bgm_title" with the policy and report buttons (0.01 s), then the three buttons'
  // colliders switched on.
  mw::Routine ShowTitle();

  static void Register();

 protected:
  // Replaces the stage start: UI holder again, one frame's pause when coming from the boot scene, the
  // music "title" and the show started, one frame.
  mw::Routine StartSequence() override;
  // The move did not happen and the title is back: a first start that never reached the first stage is
  // still the first start ("FirstStart" back to "yes"), and the title music plays again.
  void SceneMoveReturned() override;

 private:
  // The move to `target` behind the full-screen fade, then the brief system lock.
  void LeaveTo(const std::string& target);
  std::string leaving_to_;  // the target of the move under way ("Start", "Select" or a stage)
};
