/*
 * Answers questions about the house of the loaded stage. Current picks the component to ask, and
 * RemarkOf searches that component's two remark tables.
 */
#include "engine/StageHouse.h"

#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

const StageHouse& StageHouse::Current() {
  // Looked up afresh on each call, so the answer follows a change of scene. The reference points
  // at the live component itself and must not be kept beyond its life.
  if (const StageHouse* live = mw::SceneManager::FindComponent<StageHouse>()) return *live;
  static const StageHouse kFirstStage;
  return kFirstStage;
}

const Remark* StageHouse::RemarkOf(const std::string& object) const {
  // The order of the two lookups is what lets a stage's row win over the house's row for the same
  // object.
  if (const Remark* own = stage_remarks.Find(object)) return own;
  return remarks.Find(object);
}

void StageHouse::Register() {
  mw::TypeRegistry::Register<StageHouse>("StageHouse")
      .Field("rain", &StageHouse::rain)
      .Field("shoebox_unlocked", &StageHouse::shoebox_unlocked)
      .Field("shelf_unlocked", &StageHouse::shelf_unlocked)
      .Field("garbage_unlocked", &StageHouse::garbage_unlocked)
      .Field("showcase_unlocked", &StageHouse::showcase_unlocked)
      .Field("toolbox_unlocked", &StageHouse::toolbox_unlocked)
      .Field("coffin_unlocked", &StageHouse::coffin_unlocked)
      .Field("bathroom_unlocked", &StageHouse::bathroom_unlocked)
      .Field("church_unlocked", &StageHouse::church_unlocked)
      .Field("town_left", &StageHouse::town_left)
      .Field("town_right", &StageHouse::town_right)
      .Field("furniture_stays_open", &StageHouse::furniture_stays_open)
      .Field("remarks", &StageHouse::remarks)
      .Field("stage_remarks", &StageHouse::stage_remarks);
}
