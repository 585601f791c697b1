// A small tap area drawn inside a bigger one on the same view (a socket on a carpet, a note on a table)
// must take the taps that fall on it: if the bigger area lies nearer the finger, the small thing can
// never be reached and the player hears the big one's words instead. This sweeps every location of every
// stage's real scene as it opens.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "engine/ScreenManager.h"
#include "platform/input/Collider.h"
#include "platform/input/HitTest.h"
#include "tests/stages/SceneStageTest.h"

namespace {

struct Area {
  mw::Collider* collider;
  mw::Vec3 lo, hi;
};

// Covers the story lifts before what lies under them can be had: the rain in front of the church door,
// the showcase's glass cover, the showcase's dial lock.
bool IsCover(const std::string& name) {
  return name == "RainBlock" || name == "Sc04_ShowCase_Close" || name == "St05_Input_01";
}

bool Inside(const Area& small, const Area& big) {
  return small.lo.x >= big.lo.x && small.hi.x <= big.hi.x && small.lo.y >= big.lo.y &&
         small.hi.y <= big.hi.y &&
         (small.hi.x - small.lo.x) * (small.hi.y - small.lo.y) <
             (big.hi.x - big.lo.x) * (big.hi.y - big.lo.y);
}

class NestedTapAreaTest : public stage_test::SceneStageTest<GameManager> {};

TEST_F(NestedTapAreaTest, ASmallAreaInsideABigOneTakesItsOwnTaps) {
  std::set<std::string> hidden;
  EachStage([&](int n) {
    ASSERT_NE(game->screen, nullptr);
    game->UpscreenClose();
    int looked = 0;
    for (size_t at = 0; at < game->screen->screen_set.size(); ++at) {
      mw::GameObject* location = game->screen->screen_set[at];
      if (!location) continue;
      game->LocationMove(std::to_string(at));
      std::vector<mw::Collider*> all;
      location->GetComponentsInChildren<mw::Collider>(all, false);
      std::vector<Area> areas;
      for (mw::Collider* c : all) {
        if (!c->IsLive()) continue;
        Area a{c, {}, {}};
        c->WorldBounds(a.lo, a.hi);
        areas.push_back(a);
      }
      for (const Area& small : areas) {
        const mw::Vec2 centre = mw::HitTest::ScreenPointOf(*small.collider->gameObject());
        mw::Collider* top = mw::HitTest::WorldRay(centre);
        // the story's opening holds the tap catchers up; the sweep looks at the rooms as the player will
        while (top && (top->gameObject()->name == "Blocker" || top->gameObject()->name == "ScreenBlocker")) {
          top->gameObject()->SetActive(false);
          top = mw::HitTest::WorldRay(centre);
        }
        ++looked;
        if (!top || top == small.collider) continue;
        for (const Area& big : areas)
          if (big.collider == top && Inside(small, big) && !IsCover(top->gameObject()->name))
            hidden.insert("Stage0" + std::to_string(n) + "/" + small.collider->gameObject()->name +
                          " under " + top->gameObject()->name);
      }
    }
    EXPECT_GT(looked, 20) << "the rooms of stage " << n << " were not in view";
  });
  EXPECT_EQ(hidden, std::set<std::string>{});
}

}  // namespace
