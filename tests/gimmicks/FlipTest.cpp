// Flip detectors raise their event once, only when the tilt value exceeds the sensitivity; a disabled
// Flip reads nothing, and St03_Flip looks only when asked.
#include "gimmicks/Flip.h"
#include "gimmicks/St03_Flip.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

TEST_F(GimmickTest, FlipRaisesOnceWhenTheTiltExceedsItsSensitivity) {
  struct Case {
    float tilt_y;
    bool raised;
  };
  // The comparison is strict: 0.5 equals the sensitivity and stays silent, 0.51 raises.
  const Case cases[] = {{-1, false}, {0.5f, false}, {0.51f, true}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tilt_y);
    // Repeated by hand so that each case gets a fresh scene; it leaves events alone, hence the
    // separate clear.
    SetUp();
    events.clear();
    auto* flip = mw::SceneManager::CreateObject("Upscreen")->AddComponent<Flip>();
    flip->sensitivity = 0.5f;
    Record(flip->flip_event, "flip");
    mw::Input::SetAcceleration({0, c.tilt_y, 0});
    Frames(5);
    // Tilting back and over the sensitivity again must not raise a second event.
    mw::Input::SetAcceleration({0, -1, 0});
    Frames(1);
    mw::Input::SetAcceleration({0, c.tilt_y, 0});
    Frames(5);
    EXPECT_EQ(events.size(), c.raised ? 1u : 0u);
  }
}

TEST_F(GimmickTest, DisabledFlipWaitsAndSt03FlipLooksOnlyWhenAsked) {
  auto* flip = mw::SceneManager::CreateObject("Upscreen")->AddComponent<Flip>();
  flip->sensitivity = 0.5f;
  Record(flip->flip_event, "flip");
  flip->SetEnabled(false);
  mw::Input::SetAcceleration({0, 1, 0});
  Frames(5);
  EXPECT_TRUE(events.empty());
  // The tilt was already up while disabled, so the current value counts, not the moment it rises.
  flip->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"flip"});

  events.clear();
  auto* asked = mw::SceneManager::CreateObject("Stage3")->AddComponent<St03_Flip>();
  asked->sensitivity = 0.5f;
  Record(asked->flip_event, "st03");
  // The tilt is still 1, above 0.5, so only the missing FlipCheck call keeps this silent.
  Frames(5);
  EXPECT_TRUE(events.empty());
  asked->FlipCheck();
  asked->FlipCheck();
  EXPECT_EQ(events, std::vector<std::string>{"st03"});
  EXPECT_TRUE(asked->flip_clear);
  asked->flip_clear = false;  // the stage may re-arm it
  asked->FlipCheck();
  // The first st03 is still listed, so 2 means one more.
  EXPECT_EQ(events.size(), 2u);
}
