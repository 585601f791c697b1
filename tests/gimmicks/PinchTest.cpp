// The pinch value is the change of the finger distance since the pinch began, 500 pixels per unit,
// limited to -1 .. 1; lifting a finger resets it to 0.
#include "gimmicks/Pinch.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

TEST_F(GimmickTest, PinchMeasuresAgainstTheStartDistance) {
  struct Case {
    float spread;  // pixels between the fingers, added over two moves
    float want;
  };
  const Case cases[] = {{500, 1}, {800, 1}, {250, 0.5f}, {-100, -0.2f}, {-600, -1}};
  auto* pinch = mw::SceneManager::CreateObject("Map")->AddComponent<Pinch>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spread);
    const float start = 700;
    mw::Input::QueuePointerDown({640 - start / 2, 960});
    mw::Input::QueueTouch(1, {640 + start / 2, 960}, mw::TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(pinch->zoom_value, 0);
    for (float part : {0.5f, 1.0f}) {
      float gap = start + c.spread * part;
      mw::Input::QueuePointerMove({640 - gap / 2, 960});
      mw::Input::QueueTouch(1, {640 + gap / 2, 960}, mw::TouchPhase::Moved);
      Frames(1);
    }
    EXPECT_NEAR(pinch->zoom_value, c.want, 1e-4);
    Frames(1);  // fingers resting: the value stays
    EXPECT_NEAR(pinch->zoom_value, c.want, 1e-4);
    mw::Input::QueueTouch(1, {640 + start / 2, 960}, mw::TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(pinch->zoom_value, 0);
    mw::Input::QueuePointerUp({640 - start / 2, 960});
    Frames(2);
  }
}
