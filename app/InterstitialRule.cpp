/*
 * Answers two independent questions about a scene load, one on the scene it left and one on the
 * stage it enters.
 */
#include "app/InterstitialRule.h"

#include <algorithm>

#include "engine/StageList.h"

bool InterstitialRule::MayFollowFrom(const std::string& old_scene,
                                     const std::vector<std::string>& quiet_scenes) {
  return std::find(quiet_scenes.begin(), quiet_scenes.end(), old_scene) == quiet_scenes.end();
}

bool InterstitialRule::DueFor(int stageno) {
  const StageEntry* stage = StageList::Current().Find(stageno);
  return stage && stage->interstitial;
}
