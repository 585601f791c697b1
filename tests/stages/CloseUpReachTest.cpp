// A piece of furniture opened in place (a shelf, the bin, the toolbox...) shuts again when its open
// picture is tapped. Anything drawn inside it whose tap area is switched off lets a finger fall through
// to that picture, so a player who taps a thing in plain sight sees the furniture slam shut with not a
// word said. Such things must keep their tap area and answer for themselves (something lies on top,
// say) until they can be taken. This sweeps every stage's real scene for them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/GameManager.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "tests/stages/SceneStageTest.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The drawn, deaf things under `piece`, each as "stage/name".
void CollectDeaf(const mw::GameObject& o, const std::string& stage, std::set<std::string>& out) {
  for (auto& ch : o.children()) {
    if (!ch->activeSelf()) continue;  // not drawn until the story puts it there
    const auto* sprite = ch->GetComponent<mw::Sprite>();
    const auto* collider = ch->GetComponent<mw::Collider>();
    if (sprite && sprite->enabled() && collider && !collider->enabled()) out.insert(stage + "/" + ch->name);
    CollectDeaf(*ch, stage, out);
  }
}

void CollectInOpenPieces(const mw::GameObject& o, const std::string& stage, std::set<std::string>& out) {
  for (auto& ch : o.children()) {
    if (EndsWith(ch->name, "_Open") && ch->GetComponent<mw::Collider>()) CollectDeaf(*ch, stage, out);
    CollectInOpenPieces(*ch, stage, out);
  }
}

class CloseUpReachTest : public stage_test::SceneStageTest<GameManager> {};

TEST_F(CloseUpReachTest, NothingDrawnInAnOpenPieceLetsATapFallThroughToShutIt) {
  std::set<std::string> deaf;
  EachStage([&](int n) {
    for (mw::Scene* s : mw::SceneManager::LoadedScenes())
      for (auto& root : s->roots()) CollectInOpenPieces(*root, "Stage0" + std::to_string(n), deaf);
  });
  EXPECT_EQ(deaf, std::set<std::string>{});
}

}  // namespace
