#pragma once
// The one component the on-screen buttons of an adventure scene call. Each handler plays its button's
// sound, checks the lock of its button group, forwards to the scene's script and then locks the group
// for 0.01 s, so one press is handled once. Scripts, the scene move and the toolbar fade use the same
// locks to hold input during events.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}
class GameManager;
class UI_Hint;

class BtnManager : public mw::Component {
 public:
  GameManager* game = nullptr;  // the scene's script
  bool top_limiter = false;     // menu button, hint button, item box
  bool bottom_limiter = false;  // move buttons; tap, back and close
  bool system_limiter = false;  // panel buttons and scene moves
  bool item_limiter = false;    // the item box only; set by stage scripts during their events

  // Bottom group: location moves, the text tap, back and close.
  void BtnMoveLeft();
  void BtnMoveRight();
  void BtnMoveCenter();
  // Advances the text, then lets the script react to the new entry's trigger word.
  void BtnTap();
  // Steps back from the upscreen, then the script's back hook.
  void BtnBack();
  // The script's back hook only.
  void BtnClose();
  // Clear panel: starts ShowJoint and holds system_limiter until the between-stages panel is up.
  void BtnClear();
  // Item box: selects the slot whose number is the digits of `item_box`'s name (0 when it has none).
  void BtnItemSelect(mw::GameObject* item_box);
  // Top group: menu and hint window.
  void BtnMenuShow();
  void BtnMenuClose();
  // Scene moves (music stopped first, then the scene fade): title, stage select, next stage, retry.
  // From the open menu of a stage, title and stage select first ask whether to leave the stage.
  void BtnTitle();
  void BtnSelect();
  // The leave question: leave for the scene it was asked for, or stay in the stage with the menu open.
  void BtnLeaveYes();
  void BtnLeaveNo();
  void BtnNext();
  void BtnRetry();
  // Game-over panel.
  void BtnContinueYes();
  void BtnContinueNo();
  // Hint window: open, close, the three tabs, and the video offer's yes and no.
  void BtnHintMenuShow();
  void BtnHintMenuClose();
  void BtnHint();
  void BtnHint2();
  void BtnAnswer();
  void BtnHintYes();
  void BtnHintNo();
  // Backlog panel.
  void BtnBackLogShow();
  void BtnBackLogClose();
  // Locks the system group briefly and does nothing else.
  void BtnMoreApp();

  // Sets all four limiters at once.
  void AllBtnLimiter(bool state);
  // Routines: set their group's limiter, wait `wait_time` seconds, clear it (even if someone else set it
  // meanwhile).
  mw::Routine TopButtonLimiter(float wait_time);
  mw::Routine BottomButtonLimiter(float wait_time);
  mw::Routine SystemButtonLimiter(float wait_time);

  // The slot number of an item-box object's name: its digits 0-9 as one decimal number, 0 when none.
  static int SlotNumber(const std::string& object_name);

  static void Register();

 private:
  // The scene buttons: music stop and sound, then (unless the system group is locked) the scene move
  // with the scene fade of `fade_time` seconds.
  void LeaveScene(const char* scene_name, const char* sound, float fade_time);
  // Title and stage select: asks first when they would leave a stage from its menu, else leaves.
  void LeaveStage(const char* scene_name);
  // The hint window's tab buttons.
  void HintTab(int tab);
  // The scene's hint window, or null.
  UI_Hint* Hint() const;
};
