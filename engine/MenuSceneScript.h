#pragma once
// The base of the scripts of scenes that are no stage (the title, the stage select, the record): they
// start like every scene script but have no texts to react to, no locations, no back steps, nothing to
// tap in the world and nothing to do each frame, so every stage hook is switched off here once.
#include "engine/GameManager.h"

namespace mw {
class GameObject;
}

class MenuSceneScript : public GameManager {
 public:
  // No trigger words, back steps or locations in these scenes: the hooks do nothing.
  void TapBtnAction() override {}
  void BackBtnAction() override {}
  void LocationEvent(int) override {}

 protected:
  // Nothing runs each frame and a tap in the world means nothing; the scene's buttons do the work.
  void StageUpdate() override {}
  void Gimmic(mw::GameObject*, mw::GameObject*) override {}
};
