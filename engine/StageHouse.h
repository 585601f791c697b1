#pragma once
// What of the house a stage has: which furniture and ways are unlocked from its start, whether it rains,
// which ways out of the town the toolbar offers, and what the fixed objects say when tapped. The house
// prefab places one on its managers with the first stage's house (everything locked, the rain on) and the
// house's remarks; each stage's scene overrides what its stage opens. A scene without a house gets that
// first house as well.
#include <string>

#include "engine/Remark.h"
#include "platform/core/Component.h"

class StageHouse : public mw::Component {
 public:
  bool rain = true;                // "bgm_rain" plays under the stage music and stops with the clear
  bool shoebox_unlocked = false;   // the shoe box's upper drawer opens instead of saying it is locked
  bool shelf_unlocked = false;     // the kitchen's shelf 1
  bool garbage_unlocked = false;   // the town's rubbish bin
  bool showcase_unlocked = false;  // the shop's showcase
  bool toolbox_unlocked = false;   // the studio's toolbox
  bool coffin_unlocked = false;    // the underground coffin
  bool bathroom_unlocked = false;  // "left" from the main room leads into the bathroom, not to its lock
  bool church_unlocked = false;    // the church door leads in, not to its lock
  bool town_left = false;          // the toolbar offers the way from the town to the shop
  bool town_right = false;         // ... and to the photo studio
  // A back leaves the furniture as the player left it (an opened piece is still drawn open when its
  // place is seen again) instead of shutting every open piece.
  bool furniture_stays_open = false;
  RemarkTable remarks;        // what the fixed objects say (the house's own table)
  RemarkTable stage_remarks;  // rows of this stage that win over the house's for the same object

  // The house of the loaded stage: the first live StageHouse, else the first stage's house.
  static const StageHouse& Current();
  // The remark `object` makes in this stage (the stage's row first), or null.
  const Remark* RemarkOf(const std::string& object) const;

  static void Register();
};
