// Pose toggles cycle 1, 2, 0, 1 ...; the animated one turns with its tween from pose to pose (and from
// where it stands back to pose 0) with the target's collider off while it turns. A pose outside the
// list is logged and changes nothing.
#include "gimmicks/ToggleRotation.h"
#include "gimmicks/ToggleRotation_Anime.h"
#include "platform/widgets/TweenRotation.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

namespace {
const std::vector<mw::Vec3> kPoses = {{0, 0, 0}, {0, 0, 90}, {0, 0, 180}};
}

TEST_F(GimmickTest, ToggleRotationCyclesThroughItsPoses) {
  mw::GameObject* knob = mw::SceneManager::CreateObject("Knob");
  knob->localEulerAngles = {0, 0, 45};  // the scene pose stays until the first call
  mw::GameObject* lever = mw::SceneManager::CreateObject("Lever");
  auto* toggle = lever->AddComponent<ToggleRotation>();
  toggle->target_object = knob;
  toggle->change_rotation = kPoses;
  for (float want : {90.0f, 180.0f, 0.0f, 90.0f}) {
    toggle->Change_Rotation();
    EXPECT_EQ(knob->localEulerAngles.z, want);
  }
  EXPECT_EQ(toggle->roll_state, 1);

  toggle->target_object = nullptr;  // turns its own object
  toggle->Change_Rotation();
  EXPECT_EQ(lever->localEulerAngles.z, 180);

  struct Bad {
    std::vector<mw::Vec3> poses;
    int roll_state;
  };
  for (const Bad& b : {Bad{{}, 0}, Bad{kPoses, 7}, Bad{kPoses, -3}}) {
    SCOPED_TRACE(b.roll_state);
    mw::Log::Clear();
    toggle->change_rotation = b.poses;
    toggle->roll_state = b.roll_state;
    lever->localEulerAngles = {0, 0, 12};
    toggle->Change_Rotation();
    EXPECT_EQ(lever->localEulerAngles.z, 12);
    EXPECT_EQ(toggle->roll_state, b.roll_state);
    EXPECT_TRUE(mw::Log::Contains("is outside its"));
  }
}

TEST_F(GimmickTest, ToggleRotationAnimeTurnsWithItsTweenAndBlocksTapsMeanwhile) {
  mw::GameObject* wheel = Box("Wheel", {0, 0, 0});
  auto* tween = wheel->AddComponent<mw::TweenRotation>();
  tween->duration = 0.5f;
  auto* collider = wheel->GetComponent<mw::Collider>();
  auto* toggle = mw::SceneManager::CreateObject("Toggle")->AddComponent<ToggleRotation_Anime>();
  toggle->target_object = wheel;
  toggle->change_rotation = kPoses;

  struct Turn {
    float from, to;
    int pre, now;
  };
  const Turn turns[] = {{0, 90, 0, 1}, {90, 180, 1, 2}, {180, 0, 2, 0}, {0, 90, 0, 1}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.to);
    toggle->Change_Rotation();
    EXPECT_EQ(toggle->pre_roll_state, t.pre);
    EXPECT_EQ(toggle->roll_state, t.now);
    EXPECT_EQ(tween->from.z, t.from);
    EXPECT_EQ(tween->to.z, t.to);
    EXPECT_FALSE(collider->enabled());
    Frames(15);
    EXPECT_NEAR(wheel->localEulerAngles.z, (t.from + t.to) / 2, 1);
    EXPECT_FALSE(collider->enabled());
    Frames(16);
    EXPECT_EQ(wheel->localEulerAngles.z, t.to);
    EXPECT_TRUE(collider->enabled());
  }

  // the wrap starts from wherever the wheel stands
  toggle->roll_state = 2;
  wheel->localEulerAngles = {0, 0, 200};
  toggle->Change_Rotation();
  EXPECT_EQ(tween->from.z, 200);

  mw::Log::Clear();
  toggle->target_object = nullptr;
  toggle->Change_Rotation();
  EXPECT_TRUE(mw::Log::Contains("needs a target_object with a TweenRotation"));
}
