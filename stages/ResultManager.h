#pragma once
// The script of the scene "Result", reached from the ending's result screen: the game's credits and the
// player's record — the cleared stages, the hints opened and the trophies — as the preference store
// holds them when the scene starts, with the way back to the title (the scene binds the title button
// to the button hub). The trophy rows themselves are the trophy panel's, which reads its own keys.
#include <vector>

#include "engine/MenuSceneScript.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class Label;
}  // namespace mw

class ResultManager : public MenuSceneScript {
 public:
  static constexpr int kHintTabs = 3;  // hint 1, hint 2 and the answer of every stage

  // The parent of the stage badges ("Stage_" + the number each, placed one per stage of the stage list);
  // at the start stage_clear is filled from their "Clear" marks when the scene leaves it empty, and the
  // badges are centred in a row `badge_row` wide, at most `badge_step` apart.
  mw::GameObject* badges = nullptr;
  float badge_row = 980;
  float badge_step = 140;
  std::vector<mw::GameObject*>
      stage_clear;  // per stage of the stage list, in its order: its clear mark, inactive in the scene
  mw::Label* stage_label = nullptr;   // "cleared of all" line
  mw::Label* hint_label = nullptr;    // "opened of all" line
  mw::Label* trophy_label = nullptr;  // "earned of all" line

  // Counts over the stage list in the preference store: stages with a clear record, hint tabs unlocked,
  // the stages' trophies earned.
  static int ClearedStages();
  static int UnlockedHints();
  static int EarnedTrophies();
  // How many trophies the stages' clears earn.
  static int Trophies();

  // Takes the badges' clear marks into stage_clear (when it is empty) and lays the badges out.
  void CollectBadges();
  // Shows the clear marks of the cleared stages and writes the three count lines.
  void RecordInit();

  static void Register();

 protected:
  // Replaces the stage start: UI holder, the record, the ending's music, then the scene fade out.
  mw::Routine StartSequence() override;
};
