// Stage 4's puzzle chain on its real scene: the Servant handed over by his trigger word with the item box
// held until the text is closed, the bin's dial lock and its open button, the two candle places that give
// one candle, and the umbrella mended from either close-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Collider.h"
#include "stages/Manager04.h"
#include "stages/St04_Input.h"
#include "tests/stages/SceneStageTest.h"

namespace {

class Manager04Test : public stage_test::SceneStageTest<Manager04> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    OpenStage(4);
    RunFor(3.7);  // the common start: 1 s, fade 2 s, toolbars 0.5 s
    Back();       // the intro
  }
  static bool ColliderOn(mw::GameObject* o) { return o->GetComponent<mw::Collider>()->enabled(); }
};

TEST_F(Manager04Test, ServantJoinsOnHisTriggerWordAndTheBoxWaitsForTheTextToClose) {
  EXPECT_TRUE(game->item_text_hide);  // set by the start, until he joins
  Hold("item_calendar_01");
  game->UpscreenClose();
  Tap("St04_Servant");
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Event_01 0");
  // a tap on the box while he talks changes nothing
  game->btn->BtnItemSelect(game->item->item_box[0]);
  EXPECT_EQ(game->item->item_state, "item_calendar_01_use");
  EXPECT_EQ(Upscreen(), "TextUp");

  audio().PlayMusic("bgm_event");
  Trigger("get_servant");
  EXPECT_EQ(audio().CurrentMusic(), "bgm_stage");
  EXPECT_FALSE(game->st04_servant->activeSelf());
  EXPECT_FALSE(game->item_text_hide);
  EXPECT_EQ(game->item->item_state, "item_servant_01_use");
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_servant_01"});
  EXPECT_TRUE(game->btn->item_limiter);

  Back();
  EXPECT_FALSE(game->btn->item_limiter);
  EXPECT_EQ(Upscreen(), "");
}

TEST_F(Manager04Test, OpenButtonDipsThenChecksAndTheRightCodeUnlocksTheLid) {
  St04_Input* panel = game->st04_input;
  ASSERT_NE(panel, nullptr);
  mw::GameObject* lid = game->up_screen->sc03_garbage_open[1];
  game->UpscreenShow("Sc03_Garbage", "upscreen");
  Frames(1);

  // wrong: the button dips and goes dead for a moment, then the lock says no
  game->InputAction();
  EXPECT_EQ(Count("st_switch_02"), 1);
  EXPECT_FALSE(ColliderOn(game->st04_input_ok));
  EXPECT_EQ(Text(), "");
  RunFor(0.12);
  EXPECT_TRUE(ColliderOn(game->st04_input_ok));
  EXPECT_EQ(Text(), "Common_01 4");
  EXPECT_EQ(Count("st_unlock_01"), 0);
  game->TextClose();

  // the bin day of the calendar and the flyer: 1017
  const int code[] = {1, 0, 1, 7};
  for (int dial = 0; dial < 4; ++dial)
    for (int step = 0; step < code[dial]; ++step) panel->ToggleInput(dial);
  game->InputAction();
  RunFor(0.12);
  EXPECT_EQ(Count("st_unlock_01"), 1);
  RunFor(1.05);
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"Sc03_Garbage"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st04_input_obj->activeSelf());
  EXPECT_TRUE(ColliderOn(lid));
}

TEST_F(Manager04Test, UmbrellaUnderTheCandlestickAnswersWithoutShuttingTheBin) {
  game->LocationMove("3");
  Frames(1);
  game->Sc03_Garbage_Open(GameManager::kOpen, GameManager::kSilent);
  Frames(1);
  Tap("St04_Umbrella");
  EXPECT_EQ(Text(), "Stage 8");
  EXPECT_FALSE(InBox("item_umbrella_01"));
  EXPECT_TRUE(game->up_screen->sc03_garbage_open[0]->activeSelf());
  Back();

  game->Sc03_Garbage_Open(GameManager::kOpen, GameManager::kSilent);
  Frames(1);
  Tap("St04_CandleStick");
  EXPECT_EQ(Text(), "Item 8");
  while (Upscreen() != "") Back();
  game->Sc03_Garbage_Open(GameManager::kOpen, GameManager::kSilent);
  Frames(1);
  Tap("St04_Umbrella");
  EXPECT_TRUE(InBox("item_umbrella_01"));
  EXPECT_EQ(Text(), "Item 10");
}

TEST_F(Manager04Test, EitherCandlePlaceGivesTheOnlyCandleAndThenNeitherAnswers) {
  struct Case {
    const char* tapped;
    int first;  // the place's picture; its tap target follows it
  } cases[] = {{"St04_Candle_01", 0}, {"St04_Candle_02", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    SetUp();
    game->LocationMove("1");  // the kitchen
    Frames(2);
    Tap(c.tapped);  // bare-handed
    EXPECT_EQ(Text(), "Stage 2");
    for (mw::GameObject* o : game->st04_candle) {
      EXPECT_TRUE(o->activeSelf());
      if (o->GetComponent<mw::Collider>()) {
        EXPECT_TRUE(ColliderOn(o));
      }
    }
    Back();

    Hold("item_candle_01");
    game->UpscreenClose();
    Tap(c.tapped);
    EXPECT_FALSE(InBox("item_candle_01"));
    EXPECT_EQ(game->item->item_state, "item_candle_02_use");
    EXPECT_EQ(Upscreen(), "item_candle_02");
    EXPECT_EQ(Text(), "Item 12");
    for (int i = 0; i < 4; ++i) {
      const bool used = i == c.first || i == c.first + 1;
      EXPECT_EQ(game->st04_candle[i]->activeSelf(), !used) << "element " << i;
    }
    EXPECT_FALSE(ColliderOn(game->st04_candle[1]));
    EXPECT_FALSE(ColliderOn(game->st04_candle[3]));
    TearDown();
  }
}

TEST_F(Manager04Test, UmbrellaIsMendedFromEitherCloseUpOnlyWithTheOtherHalfSelected) {
  struct Case {
    const char* tapped;    // the picture in the open close-up
    const char* closeup;   // that close-up
    const char* selected;  // what the box holds selected
    bool mended;
  } cases[] = {
      {"Up_Umbrella_01", "item_umbrella_01", "item_tape_01", true},
      {"Up_Tape_01", "item_tape_01", "item_umbrella_01", true},
      {"Up_Umbrella_01", "item_umbrella_01", "item_umbrella_01", false},
      {"Up_Tape_01", "item_tape_01", "item_tape_01", false},
      {"Up_Umbrella_01", "item_umbrella_01", "item_calendar_01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tapped) + " with " + c.selected);
    SetUp();
    for (const char* name : {"item_calendar_01", "item_umbrella_01", "item_tape_01"}) Hold(name);
    Select(c.selected);
    game->UpscreenClose();
    game->UpscreenShow(c.closeup, "item");
    Frames(2);
    Tap(c.tapped);
    EXPECT_EQ(InBox("item_umbrella_02"), c.mended);
    EXPECT_EQ(InBox("item_umbrella_01"), !c.mended);
    EXPECT_EQ(InBox("item_tape_01"), !c.mended);
    EXPECT_EQ(game->clear_event_flg, c.mended ? 1 : 0);
    if (c.mended) {
      EXPECT_EQ(Text(), "Item 18");
      Back();  // the clear text; the stage clear waits for the next back
      EXPECT_EQ(Text().rfind("Clear", 0), 0u) << Text();
      EXPECT_TRUE(game->clear_flg);
      EXPECT_EQ(game->clear_event_flg, 2);
      EXPECT_EQ(Count("stage_clear"), 0);
    }
    TearDown();
  }
}

}  // namespace
