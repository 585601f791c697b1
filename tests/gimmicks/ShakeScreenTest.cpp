// The shake swings the object between its start position and start + shake_position for the given time,
// then lets the tween stop at the end of its swing.
#include "gimmicks/ShakeScreen.h"
#include "platform/widgets/TweenPosition.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

TEST_F(GimmickTest, ShakeScreenSwingsForItsTimeThenStopsAtASwingsEnd) {
  mw::GameObject* room = mw::SceneManager::CreateObject("Room");
  room->localPosition = {1, 2, 0};
  auto* shake = room->AddComponent<ShakeScreen>();
  shake->shake_position = {0.5f, 0, 0};
  Frames(1);  // Start: Init takes a tween (adding one) and the start position
  auto* tween = room->GetComponent<mw::TweenPosition>();
  ASSERT_NE(tween, nullptr);

  auto running = shake->StartRoutine("ShakeStart", shake->ShakeStart(0.5f, 0.1f));
  float lowest = 10, highest = -10;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    lowest = std::min(lowest, room->localPosition.x);
    highest = std::max(highest, room->localPosition.x);
    EXPECT_EQ(room->localPosition.y, 2);
  }
  EXPECT_NEAR(lowest, 1, 0.05);
  EXPECT_NEAR(highest, 1.5f, 0.05);
  Frames(2);
  EXPECT_FALSE(running.IsRunning());  // it does not wait for the last swing
  Frames(10);
  EXPECT_TRUE(tween->isDone());
  float x = room->localPosition.x;
  EXPECT_TRUE(std::fabs(x - 1) < 1e-4 || std::fabs(x - 1.5f) < 1e-4) << x;
  Frames(10);
  EXPECT_EQ(room->localPosition.x, x);
}
