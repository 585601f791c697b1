// Stage 8 on its real scene: the trigger word "go_ending" records the clear and starts the white light
// once, even when the word comes round again while the light is rising; the items that have done their
// work leave the box, and what they found stays to be seen.
#include <gtest/gtest.h>

#include "engine/BtnManager.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Sprite.h"
#include "stages/Manager08.h"
#include "tests/stages/SceneStageTest.h"
#include "ui/UI_Fade.h"

namespace {

class Manager08Test : public stage_test::SceneStageTest<Manager08> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    OpenStage(8);
    RunFor(4);  // the opening: 1 s, fade 2 s, toolbars 0.5 s
  }
};

TEST_F(Manager08Test, GoEndingRecordsTheClearAndRaisesTheWhiteLightOnce) {
  mw::Sprite* white = game->white_fade->obj->GetComponent<mw::Sprite>();
  Trigger("go_ending");
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("ClearStage8", ""), "Clear");
  EXPECT_EQ(mw::PrefsStore::Instance().GetInt("LastStage", 0), 8);
  EXPECT_TRUE(game->btn->bottom_limiter);
  EXPECT_FALSE(game->ui->tool->action.btn_back->activeSelf());

  RunFor(1.5);
  const float risen = white->alpha();
  EXPECT_GT(risen, 0.4f);
  // the word again, half-way up: the light goes on rising instead of starting over from clear
  Trigger("go_ending");
  RunFor(0.1);
  EXPECT_GT(white->alpha(), risen);
}

// The glass leaves the box once it has found the socket; the socket is still shown at a tap on the
// carpet without it, and the handle still opens it.
TEST_F(Manager08Test, TheGlassLeavesOnceTheSocketIsFoundAndTheSocketStaysInSight) {
  Back();  // past the opening text
  game->LocationMove("6");
  Frames(1);
  Hold("item_magnifying_01");
  Tap("St08_Set_Handle");
  EXPECT_EQ(Upscreen(), "St08_Hole");
  EXPECT_FALSE(InBox("item_magnifying_01"));
  Back();
  ASSERT_EQ(Upscreen(), "");

  Tap("St08_Set_Handle");  // nothing in hand
  EXPECT_EQ(Upscreen(), "St08_Hole");
  EXPECT_EQ(Text(), "Stage 0");
  Back();
  Hold("item_handle_01");
  Tap("St08_Set_Handle");
  EXPECT_EQ(Upscreen(), "Sc06_Carpet");
  EXPECT_FALSE(InBox("item_handle_01"));
}

// The crest box stays in the item box while it still holds something, and goes with its last thing.
TEST_F(Manager08Test, TheCrestBoxLeavesWithTheLastThingTakenOutOfIt) {
  Back();
  Hold("item_box_02");
  for (const bool match_first : {false, true}) {
    SCOPED_TRACE(match_first);
    game->st08_magnifying->SetActive(true);
    game->st08_match->SetActive(true);
    if (!InBox("item_box_02")) Hold("item_box_02");
    if (match_first)
      game->GetMatch();
    else
      game->GetMagnifying();
    EXPECT_TRUE(InBox("item_box_02")) << "one thing still lies in it";
    if (match_first)
      game->GetMagnifying();
    else
      game->GetMatch();
    EXPECT_FALSE(InBox("item_box_02"));
    game->UpscreenClose();
    Frames(1);
  }
}

}  // namespace
