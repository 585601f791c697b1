// Stage 1's puzzle chain on the small stage rig: the opening, the fork and knife that only the glove
// lifts, shelf 2 shown open again after the fork, the switch panel unlocking the shelf, the flip detector
// that only watches at the bottle, the apple cut and the two-step clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gimmicks/Flip.h"
#include "platform/core/Input.h"
#include "platform/input/BoxCollider.h"
#include "stages/Manager01.h"
#include "stages/St01_Input.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"
#include "ui/UI_Text.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

class Manager01Test : public stage_test::StageScriptTest<Manager01> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Manager01>>(1);
    stage.AddSounds({"st_bell_01", "st_switch_01", "st_unlock_01", "st_cut_01", "st_eat_01"});
    stage.AddMusic("bgm_event");
    game->stage_text = {
        Event("Intro", {Entry(SelectCharacter::System, "noon"), End()}),
        Event(
            "Item",
            {Entry(SelectCharacter::Servant, "glove"), End(), Entry(SelectCharacter::Morwick, "knife"), End(),
             Entry(SelectCharacter::Morwick, "apple"), End(), Entry(SelectCharacter::Morwick, "cut"), End()}),
        Event("Stage",
              {Entry(SelectCharacter::Morwick, "silver"), End(), Entry(SelectCharacter::Morwick, "fork"),
               End(), Entry(SelectCharacter::Morwick, "too big"), End()}),
        Event("Common_01", {Entry(SelectCharacter::Morwick, "locked"), End(),
                            Entry(SelectCharacter::System, "click"), End()}),
        Event("Clear", {Entry(SelectCharacter::Morwick, "crunch"), End()}),
    };

    mw::GameObject* objects = stage.managers->AddChild("Stage1");
    game->st01_glove = objects->AddChild("St01_Glove");
    game->st01_folk = objects->AddChild("St01_Folk");
    game->st01_knife = objects->AddChild("St01_Knife");
    game->st01_knife->AddComponent<mw::BoxCollider>()->SetEnabled(false);
    game->st01_up_shelf_02 = objects->AddChild("Sc01_Shelf_02");
    stage.up_screen->sc01_shelf_02_open[1]->AddComponent<mw::BoxCollider>()->SetEnabled(false);
    game->st01_input_obj = objects->AddChild("St01_Input");
    game->st01_apple_dummy = objects->AddChild("St01_Apple_Dummy");
    game->st01_apples = stage_test::FadeFrames(objects, "St01_Apple_", 4);
    game->st01_flip = objects->AddChild("Flip")->AddComponent<Flip>();
    game->st01_flip->sensitivity = 0.7f;
    game->st01_flip->SetEnabled(false);
    game->st01_flip->flip_event.AddListener("FlipTerminal", [this] { game->FlipTerminal(); });
    mw::Input::SetAcceleration({0, -1, 0});

    stage.Frames(1);
    stage.RunUntil(4.7);  // the opening: 1 s, fade 2 s, bell 1.5 s, toolbars
  }
  void TearDown() override {
    mw::Input::SetAcceleration({0, -1, 0});
    StageScriptTest::TearDown();
  }

  float Alpha(int frame) const {
    return game->st01_apples[frame]->gameObject()->GetComponent<mw::Sprite>()->alpha();
  }
  // Closes the opening text and picks up the glove, as the chain begins.
  void TakeGlove() {
    Back();
    game->Tap("St01_Glove");
    Back();
  }
};

TEST_F(Manager01Test, OpeningRingsTheBellUnderEventModeThenShowsTheIntro) {
  const rig::Played* bell = stage.First("st_bell_01");
  ASSERT_NE(bell, nullptr);
  EXPECT_NEAR(bell->time, 3.0, 0.1);  // after the 1 s wait and the 2 s fade
  const rig::Played* rain = stage.First("bgm_rain");
  ASSERT_NE(rain, nullptr);
  EXPECT_LT(rain->time, bell->time);
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Intro 0");
  EXPECT_TRUE(stage.tool->top.obj->activeSelf());

  // the first back closes the intro and opens the way to the town
  mw::GameObject* town = stage.managers->AddChild("MoveTown");
  town->SetActive(false);
  stage.screen->move_town = town;
  Back();
  EXPECT_TRUE(game->intro_flg);
  EXPECT_TRUE(town->activeSelf());
  EXPECT_EQ(stage.up_screen->now_up, "");
}

TEST_F(Manager01Test, SilverOnlyComesAwayWithTheGloveAndTheForkFirst) {
  Back();
  // bare-handed: the fork stings and stays, the knife stays out of reach
  game->Tap("St01_Folk");
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_TRUE(game->st01_folk->activeSelf());
  EXPECT_FALSE(ColliderOn(game->st01_knife));
  Back();
  game->Tap("St01_Knife");  // only reachable by name here; the scene keeps its collider off
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_EQ(stage.item->box_state[0], "none");
  Back();

  game->Tap("St01_Glove");
  EXPECT_FALSE(game->st01_glove->activeSelf());
  EXPECT_EQ(stage.item->item_state, "item_glove_01_use");
  EXPECT_EQ(stage.up_screen->now_up, "item_glove_01");
  EXPECT_EQ(Text(), "Item 0");
  Back();

  game->Tap("St01_Folk");
  EXPECT_FALSE(game->st01_folk->activeSelf());
  EXPECT_TRUE(ColliderOn(game->st01_knife));
  EXPECT_EQ(stage.up_screen->up_data, (std::vector<std::string>{"Sc01_Shelf_02", "St01_PickUp"}));
  EXPECT_EQ(Text(), "Stage 2");

  game->Tap("St01_Knife");
  EXPECT_FALSE(game->st01_knife->activeSelf());
  EXPECT_EQ(stage.item->box_state[1], "item_knife_01");
  EXPECT_EQ(stage.item->item_state, "item_knife_01_use");
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_knife_01"});
  EXPECT_EQ(Text(), "Item 2");
}

TEST_F(Manager01Test, OnlyTheFirstBackAfterTheForkShowsShelfTwoOpenAgain) {
  TakeGlove();
  mw::GameObject* open = stage.up_screen->sc01_shelf_02_open[0];
  mw::GameObject* closed = stage.up_screen->sc01_shelf_02_open[1];
  game->Sc01_Shelf_Open_02(true, false);
  game->Tap("St01_Folk");

  Back();  // from the fork in hand to the kitchen, where the open shelf shows the knife
  EXPECT_EQ(stage.up_screen->now_up, "");
  EXPECT_TRUE(open->activeSelf());
  EXPECT_FALSE(closed->activeSelf());

  Back();  // the common handling closes the shelf, and now nothing reopens it
  EXPECT_EQ(stage.up_screen->now_up, "");
  EXPECT_FALSE(open->activeSelf());
  EXPECT_TRUE(closed->activeSelf());
}

TEST_F(Manager01Test, RightSwitchCodeUnlocksShelfTwoAfterTheUnlockSound) {
  Back();
  // a two-switch panel with the stage's wiring: buttons feed it, its clear reaches the script
  auto* panel = game->st01_input_obj->AddComponent<St01_Input>();
  panel->mode = Gimmic_ToggleObject::Mode::Color;
  panel->change_color = {{0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 1}};
  panel->input_max = 2;
  panel->answer_text = "11";
  panel->autocheck = true;
  panel->clear.AddListener("InputClear", [this] { game->InputClear(); });
  for (int i = 0; i < 2; ++i) {
    mw::GameObject* lamp = game->st01_input_obj->AddChild("Lamp" + std::to_string(i));
    lamp->AddComponent<mw::Sprite>();
    panel->input_objs.push_back(lamp);
    mw::GameObject* button = game->st01_input_obj->AddChild("Switch" + std::to_string(i));
    button->AddComponent<mw::Sprite>();
    button->AddComponent<mw::BoxCollider>();
    game->st01_input_btns.push_back(button);
  }
  game->st01_input = panel;
  stage.Frames(1);  // the panel starts
  game->UpscreenShow("Sc01_Shelf_02", "upscreen");

  game->InputAction(0);
  EXPECT_EQ(stage.Count("st_switch_01"), 1);
  // the press dips the button and holds every button until it lands
  EXPECT_EQ(game->st01_input_btns[0]->GetComponent<mw::Sprite>()->color, (mw::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(ColliderOn(game->st01_input_btns[1]));
  EXPECT_EQ(panel->input_num[0], 0);
  Wait(0.12);
  EXPECT_EQ(game->st01_input_btns[0]->GetComponent<mw::Sprite>()->color, (mw::Color{1, 1, 1, 1}));
  EXPECT_TRUE(ColliderOn(game->st01_input_btns[1]));
  EXPECT_EQ(panel->input_num[0], 1);
  EXPECT_EQ(stage.Count("st_unlock_01"), 0);  // "10" is wrong and changes nothing
  EXPECT_TRUE(game->st01_up_shelf_02->activeSelf());

  game->InputAction(1);
  Wait(0.12);
  EXPECT_EQ(stage.Count("st_unlock_01"), 1);
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());  // event mode while the lock clicks
  EXPECT_FALSE(ColliderOn(stage.up_screen->sc01_shelf_02_open[1]));
  Wait(1.05);
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"Sc01_Shelf_02"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st01_input_obj->activeSelf());
  EXPECT_FALSE(game->st01_up_shelf_02->activeSelf());
  EXPECT_TRUE(ColliderOn(stage.up_screen->sc01_shelf_02_open[1]));
  EXPECT_TRUE(stage.tool->top.obj->activeSelf());
}

TEST_F(Manager01Test, TurningTheDeviceOnlyCountsAtTheBottleAndDropsTheAppleOnce) {
  Back();
  // no close-up, another close-up, and the bottle under another one: the detector stays off
  mw::Input::SetAcceleration({0, 1, 0});
  stage.Frames(3);
  game->UpscreenShow("item_glove_01", "item");
  stage.Frames(3);
  game->UpscreenClose();
  game->UpscreenShow("St01_Bottle", "upscreen");
  game->UpscreenShow("TextUp", "upscreen");
  stage.Frames(3);
  EXPECT_FALSE(game->st01_flip->enabled());
  EXPECT_TRUE(game->st01_apple_dummy->activeSelf());

  // back to the bottle alone while still upside down: it falls at once
  game->UpscreenBack();
  stage.Frames(2);
  EXPECT_FALSE(game->st01_apple_dummy->activeSelf());
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  Wait(1.3);
  EXPECT_EQ(stage.item->box_state[0], "item_apple_01");
  EXPECT_EQ(stage.item->item_state, "item_apple_01_use");
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_apple_01"});
  EXPECT_EQ(Text(), "Item 4");
  EXPECT_TRUE(stage.tool->top.obj->activeSelf());
  // only the popped cork stays in the bottle's close-up
  EXPECT_FLOAT_EQ(Alpha(0), 1);
  for (int frame = 1; frame < 4; ++frame) EXPECT_FLOAT_EQ(Alpha(frame), 0) << "frame " << frame;

  // a second visit to the bottle, still upside down, drops nothing more
  Back();
  game->UpscreenShow("St01_Bottle", "upscreen");
  Wait(1.5);
  EXPECT_EQ(stage.item->box_state[1], "none");
  EXPECT_EQ(stage.up_screen->now_up, "St01_Bottle");
}

TEST_F(Manager01Test, CuttingTheAppleNeedsTheKnifeThenTwoBacksClearTheStage) {
  TakeGlove();
  game->GetApple();
  Back();
  game->Tap("Up_Apple_01");  // the apple selected, not the knife
  EXPECT_EQ(Text(), "Stage 4");
  EXPECT_EQ(stage.item->box_state[1], "item_apple_01");
  Back();

  game->Sc01_Shelf_Open_02(true, false);
  stage.item->ChangeItemState(0, "use");  // the glove in hand again
  game->Tap("St01_Folk");
  game->Tap("St01_Knife");
  Back();
  game->UpscreenShow("item_apple_01", "item");
  game->Tap("Up_Apple_01");
  EXPECT_EQ(stage.Count("st_cut_01"), 1);
  EXPECT_EQ(stage.item->box_state[1], "none");  // apple
  EXPECT_EQ(stage.item->box_state[2], "none");  // knife
  Wait(1.05);
  EXPECT_EQ(stage.up_screen->now_up, "St01_Cut_Apple");
  EXPECT_EQ(Text(), "Item 6");
  EXPECT_EQ(game->clear_event_flg, 1);
  EXPECT_TRUE(stage.btn->top_limiter);

  Back();  // the clear event: Morwick eats, then the clear text with the top toolbar gone
  EXPECT_EQ(game->clear_event_flg, 2);
  EXPECT_EQ(stage.Count("st_eat_01"), 1);
  EXPECT_TRUE(game->ads_limiter);
  EXPECT_FALSE(game->clear_flg);
  Wait(2.05);
  EXPECT_TRUE(game->clear_flg);
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  EXPECT_TRUE(stage.tool->bottom.obj->activeSelf());
  EXPECT_TRUE(stage.btn->top_limiter);

  Back();  // the common stage clear
  Wait(1.1);
  EXPECT_EQ(stage.Count("stage_clear"), 1);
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
    mw::AudioItemPlayer* audio = stage.player.get();
    audio->PlayMusic("bgm_stage");
    if (!audio->IsPlaying("bgm_rain")) audio->Play("bgm_rain");
    stage.Frames(1);
    Trigger(c.word, c.completed);
    EXPECT_EQ(audio->CurrentMusic(), c.music) << c.word << (c.completed ? " completed" : "");
    EXPECT_EQ(audio->IsPlaying("bgm_rain"), c.rain) << c.word;
  }
}

}  // namespace
