// A tap trigger: a second press within 0.1 s is a double press, a third quick one a press again; a
// finger resting on it holds every frame, sliding off leaves once and stops the holds, and the release
// still reaches it. Going inactive closes the double-press window.
#include "gimmicks/StageEventTrigger.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

namespace {
class TapTriggerTest : public GimmickTest {
 protected:
  void SetUp() override {
    GimmickTest::SetUp();
    key = Box("Key", {0, 0, 0}, {2, 2, 1});
    trigger = key->AddComponent<StageEventTrigger>();
    Record(trigger->On_Press, "press");
    Record(trigger->On_DubClick, "double");
    Record(trigger->On_Release, "release");
    Record(trigger->On_Exit, "exit");
    trigger->On_Hold.AddListener("hold", [this] { ++holds; });
  }
  // A press and release on the key, then `gap` - 2 idle frames: the next press comes `gap` frames later.
  void Tap(int gap) {
    Down(0, 0);
    Up(0, 0);
    Frames(gap - 2);
  }
  mw::GameObject* key = nullptr;
  StageEventTrigger* trigger = nullptr;
  int holds = 0;
};
}  // namespace

TEST_F(TapTriggerTest, DoublePressWithinATenthOfASecond) {
  struct Case {
    std::vector<int> gaps;  // frames from each press to the next
    std::vector<std::string> presses;
  };
  const Case cases[] = {
      {{3, 30}, {"press", "double"}},              // 0.05 s apart
      {{5, 30}, {"press", "double"}},              // 0.083 s
      {{7, 30}, {"press", "press"}},               // 0.117 s
      {{2, 2, 30}, {"press", "double", "press"}},  // a third quick press is a press again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gaps.size() * 100 + c.gaps[0]);
    SetUp();
    events.clear();
    for (int gap : c.gaps) Tap(gap);
    std::vector<std::string> presses;
    for (const auto& e : events)
      if (e != "release") presses.push_back(e);
    EXPECT_EQ(presses, c.presses);
  }
}

TEST_F(TapTriggerTest, HoldsWhileRestingStopsOnLeavingAndStillReleases) {
  Down(0, 0);
  Frames(4);
  EXPECT_EQ(holds, 5);  // the press frame and four more
  Move(3, 0);           // off the key
  Frames(3);
  EXPECT_EQ(holds, 5);
  Move(0, 0);  // back on: the press is over, no more holds
  EXPECT_EQ(holds, 5);
  Up(0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "exit", "release"}));
}

TEST_F(TapTriggerTest, GoingInactiveClosesTheDoublePressWindow) {
  Tap(2);
  key->SetActive(false);
  key->SetActive(true);
  Tap(2);
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "press", "release"}));
}
