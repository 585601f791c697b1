// The test stage: its start ends with the move buttons shown, and its one item is taken and used.
#include <gtest/gtest.h>

#include "stages/Manager00.h"
#include "tests/engine/StageRig.h"

namespace {

class Manager00Test : public ::testing::Test {
 protected:
  void SetUp() override {
    game = stage.Build<Manager00>(0);
    game->dummy = stage.managers->AddChild("Dummy");
    stage.Frames(1);
    stage.RunUntil(mw::Time::time() + 3.6);  // the whole start sequence
  }
  void TearDown() override { stage.TearDown(); }
  // The event and entry of the text shown now, "" when none.
  std::string Text() const {
    const TextEvent* e = stage.text->now_event;
    return e ? e->event_name + " " + std::to_string(game->text_pointer) : "";
  }

  rig::Stage stage;
  Manager00* game = nullptr;
};

TEST_F(Manager00Test, StartEndsWithTheMoveButtonsAndNoIntro) {
  EXPECT_EQ(GameEngine::stage_num, 0);
  EXPECT_TRUE(stage.tool->move.obj->activeSelf());
  EXPECT_EQ(stage.up_screen->now_up, "");
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(stage.btn->top_limiter || stage.btn->bottom_limiter);
}

TEST_F(Manager00Test, TakeAndUseTheTestItem) {
  game->UseTest();  // nothing in hand yet
  EXPECT_EQ(Text(), "Common 0");
  EXPECT_EQ(stage.item->box_state[0], "none");

  game->GetTest();
  EXPECT_FALSE(game->dummy->activeSelf());
  EXPECT_EQ(stage.item->box_state[0], "item_dummy_01");
  EXPECT_EQ(stage.item->item_state, "item_dummy_01_use");
  EXPECT_EQ(stage.up_screen->now_up, "item_dummy_01");
  EXPECT_EQ(stage.up_screen->up_data.size(), 1u);
  EXPECT_EQ(Text(), "Common 4");

  game->UpscreenClose();
  game->UseTest();
  EXPECT_EQ(stage.item->box_state[0], "none");
  EXPECT_EQ(stage.item->item_state, "");
  EXPECT_EQ(stage.up_screen->now_up, "item_dummy_01");
  EXPECT_EQ(Text(), "Common 6");

  game->UpscreenClose();
  game->UseTest();  // used up: only the common text
  EXPECT_EQ(Text(), "Common 0");
  EXPECT_EQ(stage.up_screen->now_up, "");
}

}  // namespace
