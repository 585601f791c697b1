// A swipe raises the event of its main direction when it is longer than 2 world units, at most once per
// press, when the finger lifts or slides off; short and exactly diagonal swipes raise nothing.
#include "gimmicks/Swipe.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

namespace {
Swipe* MakeSwipe(mw::GameObject* o, std::vector<std::string>& events) {
  auto* swipe = o->AddComponent<Swipe>();
  for (auto [event, label] : {std::pair{&swipe->swipe_up, "up"}, std::pair{&swipe->swipe_down, "down"},
                              std::pair{&swipe->swipe_left, "left"}, std::pair{&swipe->swipe_right, "right"}})
    event->AddListener(label, [&events, label = std::string(label)] { events.push_back(label); });
  return swipe;
}
}  // namespace

TEST_F(GimmickTest, SwipeRaisesItsMainDirectionBeyondTheThreshold) {
  struct Case {
    mw::Vec2 by;
    const char* want;  // "" for nothing
  };
  const Case cases[] = {{{1.5f, 0}, ""},      {{-2.5f, 0}, "left"}, {{2.5f, 0.5f}, "right"},
                        {{0.3f, 2.5f}, "up"}, {{0, -2.1f}, "down"}, {{2.5f, 2.5f}, ""},
                        {{0, 1.9f}, ""}};
  MakeSwipe(Box("Pad", {0, 0, 0}, {12, 18, 1}), events);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.by.x) + "," + std::to_string(c.by.y));
    events.clear();
    Drag({1, 1}, {1 + c.by.x, 1 + c.by.y}, 3);
    EXPECT_EQ(events, c.want[0] ? std::vector<std::string>{c.want} : std::vector<std::string>{});
  }
}

TEST_F(GimmickTest, SwipeSlidingOffRaisesOnceAndRearmsOnTheNextPress) {
  MakeSwipe(Box("Pad", {0, 0, 0}, {5, 5, 1}), events);
  Down(0, 0);
  Move(1.5f, 0);
  Move(3, 0);  // off the pad
  EXPECT_EQ(events, std::vector<std::string>{"right"});
  Move(3, 5);
  Up(3, 5);
  EXPECT_EQ(events, std::vector<std::string>{"right"});
  Drag({0, 0.5f}, {0, -2.4f});
  EXPECT_EQ(events, (std::vector<std::string>{"right", "down"}));
}

TEST_F(GimmickTest, SwipePassingFingerThatWentDownElsewhereRaisesNothing) {
  MakeSwipe(Box("Pad", {0, 0, 0}, {2, 2, 1}), events);
  Down(-4, 0);
  for (float x : {-2.0f, -0.5f, 0.5f, 2.0f, 4.0f}) Move(x, 0);
  Up(4, 0);
  EXPECT_TRUE(events.empty());
}
