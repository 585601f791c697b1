// Stage 4's puzzle chain on the small stage rig: the Servant handed over by his trigger word with the item
// box held until the text is closed, the bin's open button, the two candle places that give one candle,
// and the umbrella mended from either close-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "stages/Manager04.h"
#include "stages/St04_Input.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"
#include "ui/UI_Text.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

// Drives the stage script through taps, held items, trigger words and waits, then reads back the
// text position, item box, close-up, colliders and flags. SetUp lays out the texts and scene
// objects, runs the opening and closes the intro, so each test starts with the player free to act.
// Text() reports an event name and entry index, which ties the expectations to the order of the
// texts laid out here. Two tests loop over cases and rebuild the stage for each one, so no flag or
// item carries over.
class Manager04Test : public stage_test::StageScriptTest<Manager04> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Manager04>>(4);
    stage.AddSounds({"st_switch_02", "st_unlock_01"});
    stage.AddMusic("bgm_event");
    const auto said = [](const char* text) { return Entry(SelectCharacter::Morwick, text); };
    // Positions matter more than wording, because the tests compare indices. In "Item", the candle
    // line is entry 12 and the mended line is entry 18; in "Common_01", "open" is 2 and "wrong" is
    // 4. Adding or dropping an entry, even a bare End(), shifts every later index.
    game->stage_text = {
        Event("Intro", {said("rain"), End()}),
        Event("Event_01", {said("going out"), said("coming too"), said("joined"), said("fly"), End()}),
        Event("Item", {End(),
                       End(),
                       End(),
                       End(),
                       said("flyer"),
                       End(),
                       End(),
                       End(),
                       said("candlestick"),
                       End(),
                       said("umbrella"),
                       End(),
                       said("candle"),
                       End(),
                       said("tape"),
                       End(),
                       said("calendar"),
                       End(),
                       said("mended"),
                       End()}),
        Event("Stage", {said("too high"), End(), said("stand it in"), End(), said("glow"), End()}),
        Event("Common_01", {said("locked"), End(), said("open"), End(), said("wrong"), End()}),
        Event("Common_02", std::vector<TextParameter>(8, said("remark"))),
        Event("Clear", {said("town"), End()}),
    };

    mw::GameObject* objects = stage.managers->AddChild("Stage4");
    game->st04_servant = objects->AddChild("St04_Servant");
    game->st04_umbrella = objects->AddChild("St04_Umbrella");
    game->st04_umbrella->AddComponent<mw::BoxCollider>()->SetEnabled(false);
    game->st04_bath = objects->AddChild("St04_Bath");
    game->st04_bath->AddComponent<mw::Sprite>()->SetEnabled(false);
    game->st04_bath->AddComponent<mw::BoxCollider>();
    game->st04_tape = objects->AddChild("St04_Tape");
    game->st04_tape->SetActive(false);
    // Order is picture, then tap target, for each place: 0 and 1 are the first place, 2 and 3 the
    // second. The candle test relies on these pairs.
    for (const char* name : {"CandlePic_01", "St04_Candle_01", "CandlePic_02", "St04_Candle_02"}) {
      mw::GameObject* candle = objects->AddChild(name);
      candle->AddComponent<mw::BoxCollider>();
      game->st04_candle.push_back(candle);
    }

    stage.Frames(1);
    // The opening adds up to 3.5 s, so 3.7 leaves a small margin before the intro is closed.
    stage.RunUntil(3.7);  // the common start: 1 s, fade 2 s, toolbars 0.5 s
    Back();               // the intro
  }
};

TEST_F(Manager04Test, ServantJoinsOnHisTriggerWordAndTheBoxWaitsForTheTextToClose) {
  EXPECT_TRUE(game->item_text_hide);  // set by the start, until he joins
  Hold("item_calendar_01");
  Back();
  game->Tap("St04_Servant");
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Event_01 0");
  // a tap on the box while he talks changes nothing
  stage.btn->BtnItemSelect(stage.item->item_box[0]);
  EXPECT_EQ(stage.item->item_state, "item_calendar_01_use");
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");

  // Start the event music first; otherwise the stage music found after the trigger word would not
  // prove that the word switched it.
  stage.player->PlayMusic("bgm_event");
  Trigger("get_servant");
  EXPECT_EQ(stage.player->CurrentMusic(), "bgm_stage");
  EXPECT_FALSE(game->st04_servant->activeSelf());
  EXPECT_FALSE(game->item_text_hide);
  EXPECT_EQ(stage.item->item_state, "item_servant_01_use");
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_servant_01"});
  // Joining clears item_text_hide at once, but the box limiter outlives it and is released by the
  // back that closes the text.
  EXPECT_TRUE(stage.btn->item_limiter);

  Back();
  EXPECT_FALSE(stage.btn->item_limiter);
  EXPECT_EQ(stage.up_screen->now_up, "");
}

TEST_F(Manager04Test, OpenButtonDipsThenChecksAndTheRightCodeUnlocksTheLid) {
  game->st04_input_obj = stage.managers->AddChild("St04_Input");
  auto* panel = game->st04_input_obj->AddComponent<St04_Input>();
  panel->mode = Gimmic_ToggleObject::Mode::Position;
  // One dial with two positions gives the codes "0" and "1". It starts on "0", which is wrong, and
  // a single toggle reaches the answer "1".
  panel->change_transform = {{0, 0, 0}, {1, 0, 0}};
  panel->input_max = 2;
  panel->answer_text = "1";
  panel->input_objs = {game->st04_input_obj->AddChild("Dial")};
  // The panel only reports its verdict; these listeners carry it to the stage script, which shows
  // the text and unlocks the lid.
  panel->clear.AddListener("InputClear", [this] { game->InputClear(); });
  panel->faild.AddListener("InputFaild", [this] { game->InputFaild(); });
  game->st04_input = panel;
  game->st04_input_ok = game->st04_input_obj->AddChild("Ok");
  game->st04_input_ok->AddComponent<mw::Sprite>();
  game->st04_input_ok->AddComponent<mw::BoxCollider>();
  mw::GameObject* lid = stage.up_screen->sc03_garbage_open[1];
  // Off beforehand, so that finding it on at the end shows the unlocking enabled it.
  lid->AddComponent<mw::BoxCollider>()->SetEnabled(false);
  stage.Frames(1);  // the panel starts
  game->UpscreenShow("Sc03_Garbage", "upscreen");

  // wrong: the button dips and goes dead for a moment, then the lock says no
  game->InputAction();
  EXPECT_EQ(stage.Count("st_switch_02"), 1);
  EXPECT_FALSE(ColliderOn(game->st04_input_ok));
  // No verdict yet: the code is answered only once the button has come back up.
  EXPECT_EQ(Text(), "");
  Wait(0.12);
  EXPECT_TRUE(ColliderOn(game->st04_input_ok));
  EXPECT_EQ(Text(), "Common_01 4");
  EXPECT_EQ(stage.Count("st_unlock_01"), 0);

  panel->ToggleInput(0);
  game->InputAction();
  Wait(0.12);
  EXPECT_EQ(stage.Count("st_unlock_01"), 1);
  // The unlock sound comes first. The lid stays dead until the following wait has passed, when the
  // panel is hidden and the text appears.
  EXPECT_FALSE(ColliderOn(lid));
  Wait(1.05);
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"Sc03_Garbage"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st04_input_obj->activeSelf());
  EXPECT_TRUE(ColliderOn(lid));
}

TEST_F(Manager04Test, EitherCandlePlaceGivesTheOnlyCandleAndThenNeitherAnswers) {
  struct Case {
    const char* tapped;
    int first;  // the place's picture; its tap target follows it
  } cases[] = {{"St04_Candle_01", 0}, {"St04_Candle_02", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    // The framework has already run SetUp once, and will run TearDown again after the last case,
    // so both must tolerate being repeated.
    SetUp();
    game->Tap(c.tapped);  // bare-handed
    EXPECT_EQ(Text(), "Stage 2");
    // A refused tap must leave both places intact, or the candle could become unobtainable.
    for (mw::GameObject* o : game->st04_candle) EXPECT_TRUE(o->activeSelf() && ColliderOn(o));
    Back();

    Hold("item_candle_01");
    game->Tap(c.tapped);
    EXPECT_FALSE(InBox("item_candle_01"));
    EXPECT_EQ(stage.item->item_state, "item_candle_02_use");
    EXPECT_EQ(stage.up_screen->now_up, "item_candle_02");
    EXPECT_EQ(Text(), "Item 12");
    for (int i = 0; i < 4; ++i) {
      // For first = 2, elements 2 and 3 are hidden while 0 and 1 stay visible.
      const bool used = i == c.first || i == c.first + 1;
      EXPECT_EQ(game->st04_candle[i]->activeSelf(), !used) << "element " << i;
    }
    // Both targets go dead whichever place was used, so the unused one stays in view but cannot
    // give a second candle.
    EXPECT_FALSE(ColliderOn(game->st04_candle[1]));
    EXPECT_FALSE(ColliderOn(game->st04_candle[3]));
    TearDown();
  }
}

TEST_F(Manager04Test, UmbrellaIsMendedFromEitherCloseUpOnlyWithTheOtherHalfSelected) {
  struct Case {
    const char* tapped;    // the picture in the open close-up
    const char* selected;  // what the box holds selected
    // True only when the close-up shows one half and the selection is the other. Selecting the
    // half already on show, or an unrelated item, must change nothing.
    bool mended;
  } cases[] = {
      {"Up_Umbrella_01", "item_tape_01", true},      {"Up_Tape_01", "item_umbrella_01", true},
      {"Up_Umbrella_01", "item_umbrella_01", false}, {"Up_Tape_01", "item_tape_01", false},
      {"Up_Umbrella_01", "item_calendar_01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tapped) + " with " + c.selected);
    SetUp();
    for (const char* name : {"item_calendar_01", "item_umbrella_01", "item_tape_01"}) Hold(name);
    // Selecting explicitly keeps the case independent of the order in which the items were picked
    // up.
    Select(c.selected);
    game->Tap(c.tapped);
    EXPECT_EQ(InBox("item_umbrella_02"), c.mended);
    EXPECT_EQ(InBox("item_umbrella_01"), !c.mended);
    EXPECT_EQ(InBox("item_tape_01"), !c.mended);
    // The flag counts the steps to the clear: 0 untouched, 1 mended with its text open, 2 once the
    // next back has brought up the clear text.
    EXPECT_EQ(game->clear_event_flg, c.mended ? 1 : 0);
    EXPECT_EQ(Text(), c.mended ? "Item 18" : "");
    if (c.mended) {
      Back();  // the clear text; the stage clear waits for the next back
      EXPECT_EQ(Text(), "Clear 0");
      EXPECT_TRUE(game->clear_flg);
      EXPECT_EQ(game->clear_event_flg, 2);
      EXPECT_EQ(stage.Count("stage_clear"), 0);
    }
    TearDown();
  }
}

}  // namespace
