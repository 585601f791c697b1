// A shake is a swing past +sensitivity followed by one past -sensitivity; the event comes once, after
// shake_max of them. Swings that only reach the threshold, or only go one way, count for nothing.
#include "gimmicks/Shake.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

TEST_F(GimmickTest, ShakeCountsRightLeftSwingsAndRaisesOnce) {
  struct Case {
    const char* what;
    std::vector<float> swings;  // acceleration x, one frame each
    int shakes;
    bool raised;
  };
  const Case cases[] = {
      {"three shakes", {0.8f, -0.8f, 0, 0.9f, -0.7f, 0.6f, -0.6f}, 3, true},
      {"only to the right", {0.8f, 0, 0.8f, 0, 0.8f, 0, 0.8f, 0}, 0, false},
      {"left first does not count", {-0.8f, 0.8f, -0.8f, 0.8f, -0.8f}, 2, false},
      {"at the threshold", {0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f}, 0, false},
      {"more shakes, one event", {0.8f, -0.8f, 0.8f, -0.8f, 0.8f, -0.8f, 0.8f, -0.8f}, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    events.clear();
    auto* shake = mw::SceneManager::CreateObject("Jar")->AddComponent<Shake>();
    shake->sensitivity = 0.5f;
    shake->shake_max = 3;
    Record(shake->shake_event, "shake");
    for (float x : c.swings) {
      mw::Input::SetAcceleration({x, -1, 0});
      Frames(1);
    }
    EXPECT_EQ(shake->ShakeCount(), c.shakes);
    EXPECT_EQ(events.size(), c.raised ? 1u : 0u);
  }
}
