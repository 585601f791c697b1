#pragma once
// The stages of the game, in play order, from data/stages.yaml: what the stage select shows a card for,
// what the record counts, whose hint entries the hint files hold and which trophy a clear earns. A stage
// numbered N plays in the scene "StageNN" (two digits) and keys its records by N ("ClearStageN",
// "HintN_tab", hint_NN in the hint files). Adding a stage adds one line here.
#include <string>
#include <vector>

struct StageEntry {
  int number = 0;             // 1.. in play order; the scene is "Stage" + two digits
  int trophy = -1;            // the trophy its clear earns (index of "Trophy_" + n); -1 none
  bool interstitial = false;  // a load into this stage may show an interstitial video first
};

class StageList {
 public:
  // The list of the data folder now in use (mw::SceneLoader::DataDir()), read on first use and again
  // when the folder changes. A missing or bad file throws a LoadError naming it and the line.
  static const StageList& Current();
  // Reads `path`; throws a LoadError naming the file, the line and the problem.
  static StageList Read(const std::string& path);

  std::vector<StageEntry> stages;

  // How many stages there are.
  int Count() const { return static_cast<int>(stages.size()); }
  // The entry of stage `number`, or null when the game has no such stage.
  const StageEntry* Find(int number) const;
  // The scene of stage `number`: "Stage" + two digits.
  static std::string SceneOf(int number);
};
