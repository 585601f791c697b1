// A dial turns as the finger circles it, by exactly the angle the finger swept; sliding off stops the
// turn and drops the marker, sliding back resumes from the new finger position without a jump, and the
// release drops the marker and hides the pointer.
#include <cmath>
#include <numbers>

#include "gimmicks/DragRotationObject.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

namespace {
class DragRotationTest : public GimmickTest {
 protected:
  void SetUp() override {
    GimmickTest::SetUp();
    dial = Box("Dial", {0, 0, 0}, {4, 4, 1});
    axis = dial->AddChild("Axis");
    axis->SetActive(false);
    rotation = dial->AddComponent<DragRotationObject>();
    rotation->axis = axis;
  }
  // The finger at `degrees` on a circle of radius 1.5 around the dial, for one frame.
  static void MoveTo(float degrees, float radius = 1.5f) {
    float r = degrees * std::numbers::pi_v<float> / 180;
    Move(radius * std::cos(r), radius * std::sin(r));
  }
  float Turned() const { return DragRotationObject::Normalize(dial->localEulerAngles.z); }
  static float Near(float a, float b) {
    float d = std::fabs(DragRotationObject::Normalize(a - b));
    return std::min(d, 360 - d);
  }
  mw::GameObject* dial = nullptr;
  mw::GameObject* axis = nullptr;
  DragRotationObject* rotation = nullptr;
};
}  // namespace

TEST_F(DragRotationTest, FollowsTheFingerAndStopsOffTheObject) {
  Down(1.5f, 0);
  ASSERT_NE(rotation->marker(), nullptr);
  EXPECT_TRUE(axis->activeSelf());
  for (float a : {20.0f, 45.0f, 90.0f}) MoveTo(a);
  Frames(1);  // each turn lands one frame after the finger moved
  EXPECT_LT(Near(Turned(), 90), 0.01f) << Turned();

  // off the dial (its box reaches 2): the turn of the frame that left still lands, then nothing
  MoveTo(120, 3);
  EXPECT_EQ(rotation->marker(), nullptr);
  Frames(1);
  float left_at = Turned();
  EXPECT_LT(Near(left_at, 120), 0.01f) << left_at;
  MoveTo(200, 3);
  MoveTo(250, 3);
  Frames(1);
  EXPECT_EQ(Turned(), left_at);

  // back on at 250 degrees: no jump, then it follows the finger from there
  MoveTo(250);
  Frames(1);
  EXPECT_LT(Near(Turned(), left_at), 0.01f) << Turned();
  ASSERT_NE(rotation->marker(), nullptr);
  MoveTo(280);
  Frames(1);
  EXPECT_LT(Near(Turned(), left_at + 30), 0.01f) << Turned();

  mw::Input::QueuePointerUp(Screen(0, 1.5f));
  Frames(2);
  EXPECT_EQ(rotation->marker(), nullptr);
  EXPECT_FALSE(axis->activeSelf());
  EXPECT_EQ(dial->children().size(), 1u);  // every marker made was destroyed
}

TEST_F(DragRotationTest, QuickOffAndOnDoesNotJump) {
  Down(1.5f, 0);
  MoveTo(30);
  MoveTo(60, 3);  // off: this frame's turn would land next frame...
  MoveTo(90);     // ...but the finger is back on by then, with a fresh marker
  Frames(1);
  EXPECT_LT(Near(Turned(), 30), 0.01f) << Turned();
  MoveTo(120);
  Frames(1);
  EXPECT_LT(Near(Turned(), 60), 0.01f) << Turned();
  Up(0, 1.5f);
}
