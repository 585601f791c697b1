// A door drawn in a location is the first thing a player tries. One whose picture no tap area covers
// does nothing at all when tapped, and reads as broken: every drawn door must either lead somewhere or
// say why not. This sweeps every stage's real scene for door pictures (art named "...door...") that no
// enabled tap area of their location covers at their centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "engine/GameManager.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "tests/stages/SceneStageTest.h"

namespace {

bool IsDoorPicture(const std::string& sprite_name) {
  std::string lower = sprite_name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("door") != std::string::npos;
}

void Walk(const mw::GameObject& o, const std::function<void(const mw::GameObject&)>& visit) {
  for (auto& ch : o.children()) {
    if (!ch->activeSelf()) continue;
    visit(*ch);
    Walk(*ch, visit);
  }
}

// Whether an enabled tap area under `location` covers the point (x, y).
bool Covered(const mw::GameObject& location, float x, float y) {
  bool covered = false;
  Walk(location, [&](const mw::GameObject& o) {
    const auto* collider = o.GetComponent<mw::Collider>();
    if (!collider || !collider->enabled()) return;
    mw::Vec3 min, max;
    collider->WorldBounds(min, max);
    if (x >= min.x && x <= max.x && y >= min.y && y <= max.y) covered = true;
  });
  return covered;
}

class DoorAnswersTest : public stage_test::SceneStageTest<GameManager> {};

TEST_F(DoorAnswersTest, EveryDrawnDoorHasATapArea) {
  std::set<std::string> dead;
  EachStage([&](int n) {
    mw::GameObject* screen = mw::SceneManager::FindPath("House/Screen");
    ASSERT_NE(screen, nullptr);
    for (auto& location : screen->children()) {
      Walk(*location, [&](const mw::GameObject& o) {
        const auto* sprite = o.GetComponent<mw::Sprite>();
        if (!sprite || !sprite->enabled() || !IsDoorPicture(sprite->sprite_name)) return;
        const mw::Vec3 at = o.position();
        if (!Covered(*location, at.x, at.y))
          dead.insert("Stage0" + std::to_string(n) + "/" + location->name + "/" + o.name);
      });
    }
  });
  EXPECT_EQ(dead, std::set<std::string>{});
}

}  // namespace
