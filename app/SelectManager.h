#pragma once
// The stage select's script: one button per stage, stage 1 always open and every further stage once the
// one before it has been cleared, a clear mark on each cleared stage; a button leads to its stage scene,
// the home button back to the title. The clear records are read once, when the scene starts.
#include <string>
#include <vector>

#include "engine/MenuSceneScript.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
}

class SelectManager : public MenuSceneScript {
 public:
  // The parent of the stage cards ("BtnSelect_" + two digits each, placed one per stage of the stage
  // list); at the start the four lists below are filled from it when the scene leaves them empty, and
  // the cards are laid out `card_columns` to a row from `card_origin`, `card_step` apart. More rows than
  // `card_rows` squeeze the rows and shrink the cards to the same height.
  mw::GameObject* cards = nullptr;
  mw::Vec2 card_origin{-265, 400};
  mw::Vec2 card_step{530, -280};
  int card_columns = 2;
  int card_rows = 4;

  // One entry per stage, index = stage number - 1.
  std::vector<mw::GameObject*> btn_select;  // "BtnSelect_" + two digits; a 2D sprite and a 2D collider
  std::vector<mw::GameObject*> text_num;    // the number on each button
  std::vector<mw::GameObject*> text_new;    // new-stage marks: scene data only
  std::vector<mw::GameObject*> text_clear;  // clear marks, inactive in the scene

  // Whether stage `stage` may be played: the first of the stage list always, any other once
  // "ClearStage" + the number of the stage before it in the list exists. Reads the store only.
  static bool IsOpen(int stage);
  // Whether "ClearStage" + `stage` exists.
  static bool IsCleared(int stage);
  // The scene a stage button leads to: "Stage" + its name with every "BtnSelect_" taken out.
  static std::string SceneOf(const std::string& button_name);

  // Takes the cards of `cards` into the lists (when these are empty) and lays them out.
  void CollectCards();
  // Opens the playable stages of the stage list (button and number opaque white, button collider on, lock
  // hidden) and shows the clear marks of the cleared ones; locked stages are left as the scene has them.
  void SelectInit();

  // While the system lock is off: "btn_tap", the music stopped over 2 s, the move to "Title" behind the
  // full-screen fade (0 -> 1 over 2 s); locks the system buttons for 0.01 s.
  void BtnHome();
  // The same for a stage button `obj`: the move goes to SceneOf(obj's name).
  void BtnSelect(mw::GameObject* obj);
  // A tap on a locked stage's tile (its lock): "st_lock_02" and a short shake of the tile.
  void BtnLocked(mw::GameObject* tile);

  static void Register();

 protected:
  // Replaces the stage start: UI holder, SelectInit, the music "bgm_select", then the full-screen fade
  // out (1 -> 0 over 1.5 s).
  mw::Routine StartSequence() override;
  // A stage tile whose scene could not be opened: the select music comes back.
  void SceneMoveReturned() override;

 private:
  // Opens stage `stage`'s button when the scene has it.
  void OpenStage(int stage);
  // Routine: a locked tile shakes side to side for a quarter of a second and comes back to rest.
  mw::Routine ShakeLocked(mw::GameObject* tile);
  // The move to `scene` behind the full-screen fade, then the brief system lock.
  void LeaveTo(const std::string& scene);

  bool shaking_ = false;  // a locked tile is shaking
};
