// Rubbing up and to the right fades the sprite; with scrub_time 0.1 it is gone and `clear` is raised
// (once) after about a second of rubbing frames, and the object's collider goes off. Moving left or
// down does not count.
#include "gimmicks/Scrub.h"
#include "platform/widgets/Sprite.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

namespace {
class ScrubTest : public GimmickTest {
 protected:
  void SetUp() override {
    GimmickTest::SetUp();
    card = Box("Card", {0, 0, 0}, {12, 18, 1});
    sprite = card->AddComponent<mw::Sprite>();
    scrub = card->AddComponent<Scrub>();
    scrub->scrub_obj = card;
    scrub->scrub_sprite = sprite;
    scrub->scrub_time = 0.1f;
    Record(scrub->clear, "clear");
    mw::Input::QueuePointerDown(finger);
    Frames(1);
  }
  // `frames` frames of the finger moving by `step` screen pixels each.
  void Rub(mw::Vec2 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      finger = finger + step;
      mw::Input::QueuePointerMove(finger);
      Frames(1);
    }
  }
  mw::Vec2 finger{200, 1700};
  mw::GameObject* card = nullptr;
  mw::Sprite* sprite = nullptr;
  Scrub* scrub = nullptr;
};
}  // namespace

TEST_F(ScrubTest, RubbingUpAndRightFadesTheSpriteThenClearsOnce) {
  Rub({3, -3}, 31);  // 30 counted: each rubbing frame is measured over the frame after it
  EXPECT_NEAR(scrub->Progress(), 0.5f, 1e-3);
  EXPECT_GT(sprite->alpha(), 0);
  EXPECT_LT(sprite->alpha(), 0.5f);
  EXPECT_TRUE(events.empty());
  Rub({3, -3}, 35);
  EXPECT_EQ(sprite->alpha(), 0);
  EXPECT_EQ(events, std::vector<std::string>{"clear"});
  EXPECT_FALSE(card->GetComponent<mw::Collider>()->enabled());
  Rub({3, -3}, 10);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(ScrubTest, MovesLeftDownOrAlongOneAxisDoNotCount) {
  for (mw::Vec2 step : {mw::Vec2{-3, -3}, mw::Vec2{3, 3}, mw::Vec2{3, 0}, mw::Vec2{0, -3}}) {
    SCOPED_TRACE(std::to_string(step.x) + "," + std::to_string(step.y));
    Rub(step, 10);
    EXPECT_EQ(scrub->Progress(), 0);
    EXPECT_EQ(sprite->alpha(), 1);
  }
}
