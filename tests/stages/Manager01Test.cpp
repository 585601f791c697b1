// Stage 1's puzzle chain on its real scene: the opening, the fork and knife that only the glove lifts,
// shelf 2 shown open again after the fork, the switch panel unlocking the shelf, the flip detector that
// only watches at the bottle, the apple cut and the two-step clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScreenManager.h"
#include "gimmicks/Flip.h"
#include "platform/core/Input.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "stages/Manager01.h"
#include "stages/St01_Input.h"
#include "tests/stages/SceneStageTest.h"

namespace {

class Manager01Test : public stage_test::SceneStageTest<Manager01> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    mw::Input::SetAcceleration({0, -1, 0});
    start = mw::Time::time();
    OpenStage(1);
    RunFor(4.7);  // the opening: 1 s, fade 2 s, bell 1.5 s, toolbars
  }
  void TearDown() override {
    mw::Input::SetAcceleration({0, -1, 0});
    SceneStageTest::TearDown();
  }

  static bool ColliderOn(mw::GameObject* o) { return o->GetComponent<mw::Collider>()->enabled(); }
  float Alpha(int frame) const {
    return game->st01_apples[frame]->gameObject()->GetComponent<mw::Sprite>()->alpha();
  }
  // Closes the opening text and takes the glove out of the shoe box's lower drawer.
  void TakeGlove() {
    Back();
    game->Sc00_ShoeBox_Open_02(GameManager::kOpen, GameManager::kSilent);
    Frames(1);
    Tap("St01_Glove");
    Back();
  }
  // A tap on switch `n` of shelf 2's panel, and the moment until it lands.
  void Press(int n) {
    Tap("St01_Switch_" + std::to_string(n));
    RunFor(0.12);
  }
  // The kitchen with shelf 2 open, the fork and knife inside.
  void AtShelfTwo() {
    game->LocationMove("1");
    Frames(1);
    game->Sc01_Shelf_Open_02(GameManager::kOpen, GameManager::kSilent);
    Frames(1);
  }

  double start = 0;
};

TEST_F(Manager01Test, OpeningRingsTheBellUnderEventModeThenShowsTheIntro) {
  const menu_rig::Played* bell = First("st_bell_01");
  ASSERT_NE(bell, nullptr);
  EXPECT_NEAR(bell->time - start, 3.0, 0.1);  // after the 1 s wait and the 2 s fade
  const menu_rig::Played* rain = First("bgm_rain");
  ASSERT_NE(rain, nullptr);
  EXPECT_LT(rain->time, bell->time);
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Intro 0");
  EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());

  // closing the intro opens the way to the town
  ASSERT_NE(game->screen->move_town, nullptr);
  EXPECT_FALSE(game->screen->move_town->activeSelf());
  Back();
  EXPECT_TRUE(game->intro_flg);
  EXPECT_TRUE(game->screen->move_town->activeSelf());
  EXPECT_EQ(Upscreen(), "");
}

TEST_F(Manager01Test, SilverOnlyComesAwayWithTheGloveAndTheForkFirst) {
  Back();
  // bare-handed: the fork stings and stays; the knife under it says the fork is in the way and the
  // shelf stays open
  AtShelfTwo();
  Tap("St01_Folk");
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_TRUE(game->st01_folk->activeSelf());
  Back();
  AtShelfTwo();
  Tap("St01_Knife");
  EXPECT_EQ(Text(), "Stage 6");
  EXPECT_TRUE(game->st01_knife->activeSelf());
  EXPECT_EQ(game->item->box_state[0], "none");
  EXPECT_TRUE(game->up_screen->sc01_shelf_02_open[0]->activeSelf());
  Back();

  game->LocationMove("0");
  game->Sc00_ShoeBox_Open_02(GameManager::kOpen, GameManager::kSilent);
  Frames(1);
  Tap("St01_Glove");
  EXPECT_FALSE(game->st01_glove->activeSelf());
  EXPECT_EQ(game->item->item_state, "item_glove_01_use");
  EXPECT_EQ(Upscreen(), "item_glove_01");
  EXPECT_EQ(Text(), "Item 0");
  Back();

  AtShelfTwo();
  Tap("St01_Knife");  // gloved, but the fork still lies across it
  EXPECT_EQ(Text(), "Stage 6");
  EXPECT_TRUE(game->st01_knife->activeSelf());
  Back();
  AtShelfTwo();
  Tap("St01_Folk");
  EXPECT_FALSE(game->st01_folk->activeSelf());
  EXPECT_TRUE(ColliderOn(game->st01_knife));
  EXPECT_EQ(game->up_screen->up_data, (std::vector<std::string>{"Sc01_Shelf_02", "St01_PickUp"}));
  EXPECT_EQ(Text(), "Stage 2");

  Back();  // back in the kitchen at the open shelf
  Tap("St01_Knife");
  EXPECT_FALSE(game->st01_knife->activeSelf());
  EXPECT_EQ(game->item->box_state[1], "item_knife_01");
  EXPECT_EQ(game->item->item_state, "item_knife_01_use");
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_knife_01"});
  EXPECT_EQ(Text(), "Item 2");
}

TEST_F(Manager01Test, OnlyTheFirstBackAfterTheForkShowsShelfTwoOpenAgain) {
  TakeGlove();
  mw::GameObject* open = game->up_screen->sc01_shelf_02_open[0];
  mw::GameObject* closed = game->up_screen->sc01_shelf_02_open[1];
  AtShelfTwo();
  Tap("St01_Folk");

  Back();  // from the fork in hand to the kitchen, where the open shelf shows the knife
  EXPECT_EQ(Upscreen(), "");
  EXPECT_TRUE(open->activeSelf());
  EXPECT_FALSE(closed->activeSelf());

  game->Sc01_Shelf_Open_02(false, false);  // the player shuts it; a later back does not reopen it
  game->btn->BtnBack();
  Frames(2);
  EXPECT_EQ(Upscreen(), "");
  EXPECT_FALSE(open->activeSelf());
  EXPECT_TRUE(closed->activeSelf());
}

TEST_F(Manager01Test, RightSwitchCodeUnlocksShelfTwoAfterTheUnlockSound) {
  Back();
  St01_Input* panel = game->st01_input;
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(game->st01_input_btns.size(), 4u);
  game->LocationMove("1");
  Frames(1);
  EXPECT_FALSE(ColliderOn(game->up_screen->sc01_shelf_02_open[1]));  // the lock holds the doors
  Tap("House/Screen/Location1/Sc01_Shelf_02");                       // the lock opens its close-up
  EXPECT_EQ(Upscreen(), "Sc01_Shelf_02");

  // the press dips the button and holds every button until it lands
  Tap("St01_Switch_0");
  EXPECT_EQ(Count("st_switch_01"), 1);
  EXPECT_NE(game->st01_input_btns[0]->GetComponent<mw::Sprite>()->color, (mw::Color{1, 1, 1, 1}));
  EXPECT_FALSE(ColliderOn(game->st01_input_btns[1]));
  EXPECT_EQ(panel->input_num[0], 0);
  RunFor(0.12);
  EXPECT_EQ(game->st01_input_btns[0]->GetComponent<mw::Sprite>()->color, (mw::Color{1, 1, 1, 1}));
  EXPECT_TRUE(ColliderOn(game->st01_input_btns[1]));
  EXPECT_EQ(panel->input_num[0], 1);
  EXPECT_EQ(Count("st_unlock_01"), 0);  // one lamp red of yellow, green, red, green changes nothing
  EXPECT_TRUE(game->st01_up_shelf_02->activeSelf());

  // the shopping list's colours: yellow green red green, 2 3 1 3
  for (int switch_no : {0, 1, 1, 1, 2, 3, 3}) Press(switch_no);
  EXPECT_EQ(Count("st_unlock_01"), 0);
  Tap("St01_Switch_3");
  RunFor(0.12);
  EXPECT_EQ(Count("st_unlock_01"), 1);
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());  // event mode while the lock clicks
  EXPECT_FALSE(ColliderOn(game->up_screen->sc01_shelf_02_open[1]));
  RunFor(1.05);
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"Sc01_Shelf_02"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st01_input_obj->activeSelf());
  EXPECT_FALSE(game->st01_up_shelf_02->activeSelf());
  EXPECT_TRUE(ColliderOn(game->up_screen->sc01_shelf_02_open[1]));
  EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());
}

TEST_F(Manager01Test, TurningTheDeviceOnlyCountsAtTheBottleAndDropsTheAppleOnce) {
  Back();
  // no close-up, another close-up, and the bottle under another one: the detector stays off
  mw::Input::SetAcceleration({0, 1, 0});
  Frames(3);
  game->UpscreenShow("item_glove_01", "item");
  Frames(3);
  game->UpscreenClose();
  game->UpscreenShow("St01_Bottle", "upscreen");
  game->UpscreenShow("TextUp", "upscreen");
  Frames(3);
  EXPECT_FALSE(game->st01_flip->enabled());
  EXPECT_TRUE(game->st01_apple_dummy->activeSelf());

  // back to the bottle alone while still upside down: it falls at once
  game->UpscreenBack();
  Frames(2);
  EXPECT_FALSE(game->st01_apple_dummy->activeSelf());
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  RunFor(1.3);
  EXPECT_EQ(game->item->box_state[0], "item_apple_01");
  EXPECT_EQ(game->item->item_state, "item_apple_01_use");
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_apple_01"});
  EXPECT_EQ(Text(), "Item 4");
  EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());
  // only the popped cork stays in the bottle's close-up, and the bottle on the counter is empty now
  EXPECT_FLOAT_EQ(Alpha(0), 1);
  for (int frame = 1; frame < 4; ++frame) EXPECT_FLOAT_EQ(Alpha(frame), 0) << "frame " << frame;
  EXPECT_EQ(Object("House/Screen/Location1/St01_Bottle")->GetComponent<mw::Sprite>()->sprite_name,
            "st01_bottle_empty");

  // a second visit to the bottle, still upside down, drops nothing more
  Back();
  game->UpscreenShow("St01_Bottle", "upscreen");
  RunFor(1.5);
  EXPECT_EQ(game->item->box_state[1], "none");
  EXPECT_EQ(Upscreen(), "St01_Bottle");
}

TEST_F(Manager01Test, CuttingTheAppleNeedsTheKnifeThenTwoBacksClearTheStage) {
  TakeGlove();
  game->GetApple();
  Back();
  game->UpscreenShow("item_apple_01", "item");
  Frames(1);
  Tap("Up_Apple_01");  // the apple selected, not the knife
  EXPECT_EQ(Text(), "Stage 4");
  EXPECT_EQ(game->item->box_state[1], "item_apple_01");
  Back();

  Select("item_glove_01");
  AtShelfTwo();
  Tap("St01_Folk");
  Back();
  Tap("St01_Knife");
  Back();
  game->UpscreenShow("item_apple_01", "item");
  Frames(1);
  Tap("Up_Apple_01");
  EXPECT_EQ(Count("st_cut_01"), 1);
  EXPECT_EQ(game->item->box_state[1], "none");  // apple
  EXPECT_EQ(game->item->box_state[2], "none");  // knife
  RunFor(1.05);
  EXPECT_EQ(Upscreen(), "St01_Cut_Apple");
  EXPECT_EQ(Text(), "Item 6");
  EXPECT_EQ(game->clear_event_flg, 1);
  EXPECT_TRUE(game->btn->top_limiter);

  Back();  // the clear event: Morwick eats, then the clear text with the top toolbar gone
  EXPECT_EQ(game->clear_event_flg, 2);
  EXPECT_EQ(Count("st_eat_01"), 1);
  EXPECT_TRUE(game->ads_limiter);
  RunFor(1.9);
  EXPECT_TRUE(game->clear_flg);
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  EXPECT_TRUE(game->ui->tool->bottom.obj->activeSelf());
  EXPECT_TRUE(game->btn->top_limiter);

  Back();  // through the clear text, then the common stage clear
  RunFor(1.1);
  EXPECT_EQ(Count("stage_clear"), 2);  // started by the clear and by its panel at the same moment
  EXPECT_EQ(game->clear_event_flg, 2);
}

TEST_F(Manager01Test, TriggerWordsOfTheEntryNowBeginning) {
  Back();
  struct Case {
    const char* word;
    bool completed;  // the tap only finished the entry
    std::string music;
    bool rain;
  } cases[] = {
      {"bgm_event", false, "bgm_event", true},
      {"bgm_stop", false, "", false},
      {"bgm_event", true, "bgm_stage", true},  // the word of an entry merely completed is not acted on
  };
  for (const Case& c : cases) {
    mw::AudioItemPlayer& player = audio();
    player.PlayMusic("bgm_stage");
    if (!player.IsPlaying("bgm_rain")) player.Play("bgm_rain");
    Frames(1);
    Trigger(c.word, c.completed);
    EXPECT_EQ(player.CurrentMusic(), c.music) << c.word << (c.completed ? " completed" : "");
    EXPECT_EQ(player.IsPlaying("bgm_rain"), c.rain) << c.word;
  }
}

}  // namespace
