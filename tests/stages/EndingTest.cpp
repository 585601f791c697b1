// The ending on the small stage rig: closing the first part moves to the main room with the stage
// select's music before the second part, closing the second builds the result screen in its three
// timed steps, and later back presses change nothing. The record scene's counts from the preference
// store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/PrefsStore.h"
#include "stages/Ending.h"
#include "stages/ResultManager.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"
#include "ui/UI_Text.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

class EndingTest : public stage_test::StageScriptTest<Ending> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Ending>>(8);
    stage.AddMusic("bgm_select");
    stage.AddMusic("bgm_title");
    stage.AddSounds({"st_bell_02"});
    std::vector<TextParameter> entries(26, Entry(SelectCharacter::System, "..."));
    entries[13] = End();
    entries[25] = End();
    game->stage_text = {Event("Ending", entries)};
    game->start_location = 7;
    for (mw::GameObject** frame : {&game->result_obj, &game->top_frame, &game->center_frame,
                                   &game->bottom_frame, &game->description_frame}) {
      *frame = stage.managers->AddChild("Frame");
      (*frame)->SetActive(false);
    }
    stage.Frames(1);
    stage.RunUntil(3.1);  // 1 s, the 2 s fade, the toolbar's instant fade
  }
};

TEST_F(EndingTest, TwoPartsThenTheResultScreenInThreeStepsAndNothingAfter) {
  EXPECT_EQ(stage.screen->now_screen, 7);
  EXPECT_EQ(stage.text->now_event ? stage.text->now_event->event_name : "", "Ending");
  EXPECT_EQ(game->text_pointer, 0);
  EXPECT_EQ(stage.First("bgm_stage"), nullptr);  // the ending opens in silence

  Back();
  Wait(2.2);
  EXPECT_EQ(stage.screen->now_screen, 0);
  ASSERT_NE(stage.First("bgm_select"), nullptr);
  Wait(2);
  EXPECT_EQ(game->text_pointer, 14);
  EXPECT_FALSE(Shown(game->result_obj));

  Back();
  const double closed = mw::Time::time();
  EXPECT_TRUE(Shown(game->result_obj));
  EXPECT_FALSE(Shown(game->top_frame));
  Wait(2.05);
  EXPECT_TRUE(Shown(game->top_frame));
  EXPECT_FALSE(Shown(game->bottom_frame));
  const rig::Played* title = stage.First("bgm_title");
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR(title->time, closed + 2, 0.1);
  Wait(2);
  for (mw::GameObject* frame : {game->center_frame, game->bottom_frame, game->description_frame})
    EXPECT_TRUE(Shown(frame));

  // more back presses: the screen stays, nothing starts again
  Back();
  Back();
  Wait(5);
  EXPECT_EQ(stage.Count("bgm_title"), 1);
  EXPECT_EQ(stage.Count("bgm_select"), 1);
  EXPECT_EQ(stage.screen->now_screen, 0);
  for (mw::GameObject* frame :
       {game->result_obj, game->top_frame, game->center_frame, game->bottom_frame, game->description_frame})
    EXPECT_TRUE(Shown(frame));
}

TEST(ResultManagerTest, CountsWhatThePreferenceStoreHolds) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> prefs;
    int stages, hints, trophies;
  };
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{{"ClearStage1", "Clear"}, {"ClearStage8", "Clear"}, {"ClearStage9", "Clear"}}, 2, 0, 0},
      // locked hints and unearned trophies do not count, nor keys outside stages 1-8 and tabs 0-2
      {{{"Hint1_0", "unlock"},
        {"Hint8_2", "unlock"},
        {"Hint2_1", "lock"},
        {"Hint0_0", "unlock"},
        {"Hint3_3", "unlock"}},
       0,
       2,
       0},
      {{{"Trophy_0", "get"}, {"Trophy_7", "get"}, {"Trophy_3", "non"}, {"Trophy_8", "get"}}, 0, 0, 2},
  };
  mw::PrefsStore::Instance().Open(":memory:");
  for (const Case& c : cases) {
    mw::PrefsStore::Instance().DeleteAll();
    for (const auto& [key, value] : c.prefs) mw::PrefsStore::Instance().SetString(key, value);
    EXPECT_EQ(ResultManager::ClearedStages(), c.stages);
    EXPECT_EQ(ResultManager::UnlockedHints(), c.hints);
    EXPECT_EQ(ResultManager::EarnedTrophies(), c.trophies);
  }
}

}  // namespace
