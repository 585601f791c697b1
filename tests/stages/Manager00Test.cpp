// The test stage on its real scene: its start ends with the move buttons shown and no intro, and its one
// item is taken from the test object and used on the portrait.
#include <gtest/gtest.h>

#include "stages/Manager00.h"
#include "tests/stages/SceneStageTest.h"

namespace {

class Manager00Test : public stage_test::SceneStageTest<Manager00> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    OpenStage(0);
    RunFor(3.6);  // the whole start sequence
  }
};

TEST_F(Manager00Test, StartEndsWithTheMoveButtonsAndNoIntro) {
  EXPECT_EQ(GameEngine::stage_num, 0);
  EXPECT_TRUE(game->ui->tool->move.obj->activeSelf());
  EXPECT_EQ(Upscreen(), "");
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(game->btn->top_limiter || game->btn->bottom_limiter);
}

TEST_F(Manager00Test, TakeAndUseTheTestItem) {
  EXPECT_EQ(game->item->box_state[0], "none");
  Tap("Dummy");
  EXPECT_FALSE(game->dummy->activeSelf());
  EXPECT_EQ(game->item->box_state[0], "item_dummy_01");
  EXPECT_EQ(game->item->item_state, "item_dummy_01_use");
  EXPECT_EQ(Upscreen(), "item_dummy_01");
  EXPECT_EQ(Text(), "Common 4");
  Back();

  Tap("Sc00_Portrait");
  EXPECT_EQ(game->item->box_state[0], "none");
  EXPECT_EQ(game->item->item_state, "");
  EXPECT_EQ(Upscreen(), "item_dummy_01");
  EXPECT_EQ(Text(), "Common 6");
  Back();

  Tap("Sc00_Portrait");  // used up: only the common text (the house's remark stays silent here)
  EXPECT_EQ(Text(), "Common 0");
  EXPECT_EQ(Upscreen(), "");
}

}  // namespace
