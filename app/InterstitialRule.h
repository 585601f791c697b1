#pragma once
// Which scene loads may be followed by an interstitial video: a load into a stage that the stage list
// marks for one (data/stages.yaml, `interstitial`), when the load did not start from one of the
// scenes that never lead to one. The fade manager asks it between the load and the fade-in.
#include <string>
#include <vector>

class InterstitialRule {
 public:
  // Whether a load starting in `old_scene` may end in an interstitial: it is none of `quiet_scenes`.
  static bool MayFollowFrom(const std::string& old_scene, const std::vector<std::string>& quiet_scenes);
  // Whether a load into the scene declaring stage `stageno` may show one: the stage list marks it.
  // Numbers the list does not hold (the ending's, the test stage's) never do.
  static bool DueFor(int stageno);
};
