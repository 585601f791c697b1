// Stage 3's puzzle chain on the small stage rig: the dial unlocking the shoe box's drawer, the key that
// only drops out with the boots' close-up in front, the bathroom padlock, the goggles that only the glove
// lifts, the gear count and the three-step clear; and the shower, which must not outlive the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gimmicks/St03_Flip.h"
#include "platform/core/Input.h"
#include "platform/input/BoxCollider.h"
#include "stages/Manager03.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"
#include "ui/UI_Text.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

std::vector<TextParameter> Short(int count) {
  std::vector<TextParameter> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back(Entry(SelectCharacter::Morwick, "entry " + std::to_string(i * 2)));
    entries.push_back(End());
  }
  return entries;
}

class Manager03Test : public stage_test::StageScriptTest<Manager03> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Manager03>>(3);
    stage.AddSounds({"st_unlock_01", "st_equip_01", "st_dial_01", "btn_title", "btn_tap"});
    stage.player->AddItem({"st_shower_01", "st_shower_01", "SE", 0.8f, true});
    std::vector<TextParameter> clear = Short(5);  // entries 0, 2, 4, 6, 8 ...
    clear.push_back(Entry(SelectCharacter::System, "shower off"));
    clear.push_back(End());
    game->stage_text = {
        Event("Intro", {Entry(SelectCharacter::System, "rain"), End()}),
        Event("Item", Short(6)),
        Event("Stage", Short(2)),
        Event("Common_01", Short(2)),
        Event("Clear", clear),
    };

    mw::GameObject* objects = stage.managers->AddChild("Stage3");
    game->st03_newspaper = objects->AddChild("St03_NewsPaper");
    game->st03_wetsuit = {objects->AddChild("Sleeve"), objects->AddChild("St03_WetSuit")};
    game->st03_shoes = objects->AddChild("St03_Shoes");
    game->st03_glove = {objects->AddChild("Tip"), objects->AddChild("St03_Glove")};
    game->st03_goggle = objects->AddChild("St03_Goggle");
    game->st03_input_obj = objects->AddChild("St03_Input");
    stage.up_screen->sc00_shoebox_open[1]->AddComponent<mw::BoxCollider>()->SetEnabled(false);
    game->st03_key_fall = stage_test::FadeFrames(objects, "Key_", 2);
    game->st03_flip = objects->AddChild("Flip")->AddComponent<St03_Flip>();
    game->st03_flip->sensitivity = 0.7f;
    game->st03_flip->flip_event.AddListener("FlipShoes", [this] { game->FlipShoes(); });
    mw::Input::SetAcceleration({0, -1, 0});
    for (int i = 4; i < 6; ++i) {  // the stage hands out six items
      mw::GameObject* slot = stage.item->gameObject()->AddChild("Item" + std::to_string(i));
      slot->AddChild("UseItem")->AddComponent<mw::Sprite>();
      slot->AddChild("ItemSelect");
      stage.item->item_box.push_back(slot);
    }

    stage.Frames(1);
    stage.RunUntil(4.7);  // the common opening: 1 s, hints, fade 2 s, toolbars 0.5 s
    Back();               // the intro closed
  }
  void TearDown() override {
    mw::Input::SetAcceleration({0, -1, 0});
    StageScriptTest::TearDown();
  }

  // The key shaken out of the boots, from the boots' close-up.
  void DropKey() {
    game->UpscreenShow("item_shoes_01", "item");
    mw::Input::SetAcceleration({0, 1, 0});
    stage.Frames(1);
    mw::Input::SetAcceleration({0, -1, 0});
    Wait(1.1);
    Back();
  }
  // Every piece of gear taken, the bathroom opened with the key on the way.
  void TakeAllGear() {
    game->Tap("St03_WetSuit");
    Back();
    game->Tap("St03_Shoes");
    Back();
    game->Tap("St03_Glove");
    Back();
    game->Tap("St03_Goggle");
  }
};

TEST_F(Manager03Test, RightWeatherUnlocksDrawerOneAfterTheUnlockSound) {
  game->UpscreenShow("Sc00_ShoeBox", "upscreen");
  game->Tap("St03_Input");  // the dial's plate itself
  EXPECT_EQ(Text(), "Common_01 0");

  game->InputClear();
  EXPECT_EQ(stage.Count("st_unlock_01"), 1);
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());  // event mode while the lock clicks
  EXPECT_FALSE(ColliderOn(stage.up_screen->sc00_shoebox_open[1]));
  Wait(1.05);
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"Sc00_ShoeBox"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st03_input_obj->activeSelf());
  EXPECT_TRUE(ColliderOn(stage.up_screen->sc00_shoebox_open[1]));
  EXPECT_TRUE(stage.tool->top.obj->activeSelf());
}

TEST_F(Manager03Test, TheKeyOnlyDropsWithTheBootsInFrontAndOnlyOnce) {
  game->Tap("St03_Shoes");
  EXPECT_FALSE(game->st03_shoes->activeSelf());
  EXPECT_EQ(stage.item->item_state, "item_shoes_01_use");
  Back();

  // upside down with no close-up, another close-up, and the boots under another one: nothing falls
  mw::Input::SetAcceleration({0, 1, 0});
  stage.Frames(3);
  game->UpscreenShow("item_newspaper_01", "item");
  stage.Frames(3);
  game->UpscreenClose();
  game->UpscreenShow("item_shoes_01", "item");
  game->UpscreenShow("TextUp", "upscreen");
  stage.Frames(3);
  EXPECT_FALSE(game->st03_flip->flip_clear);
  EXPECT_FALSE(InBox("item_key_02"));

  // the boots alone in front while still upside down: the key drops at once
  game->UpscreenBack();
  stage.Frames(1);
  EXPECT_TRUE(game->st03_flip->flip_clear);
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  Wait(1.1);
  EXPECT_TRUE(InBox("item_key_02"));
  EXPECT_EQ(stage.item->item_state, "item_key_02_use");
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_key_02"});
  EXPECT_EQ(Text(), "Item 4");
  for (int frame = 0; frame < 2; ++frame)
    EXPECT_FLOAT_EQ(game->st03_key_fall[frame]->gameObject()->GetComponent<mw::Sprite>()->alpha(), 0)
        << "frame " << frame;

  // the boots again, still upside down: no second key
  Back();
  game->UpscreenShow("item_shoes_01", "item");
  Wait(1.5);
  EXPECT_EQ(SlotOf("item_key_02"), 1);
  EXPECT_EQ(stage.item->box_state[2], "none");
}

TEST_F(Manager03Test, OnlyTheKeyOpensTheBathroomAndThenLeftLeadsIn) {
  // without the key, and with the wrong item in hand: the padlock rattles
  game->LocationMove("left");
  EXPECT_EQ(stage.up_screen->now_up, "Sc00_Lock");
  EXPECT_EQ(stage.screen->now_screen, 0);
  game->Tap("St03_KeyLock");
  EXPECT_EQ(stage.Count("st_lock_01"), 1);
  EXPECT_EQ(Text(), "Common_01 0");
  Back();
  game->Tap("St03_NewsPaper");
  Back();
  game->Tap("St03_KeyLock");
  EXPECT_EQ(stage.Count("st_lock_01"), 2);
  Back();

  game->Tap("St03_Shoes");
  Back();
  DropKey();
  game->LocationMove("left");
  game->Tap("St03_KeyLock");
  EXPECT_FALSE(InBox("item_key_02"));
  EXPECT_TRUE(stage.screen->bathroom_lock);
  EXPECT_EQ(stage.Count("st_unlock_01"), 1);
  Wait(1.05);
  EXPECT_EQ(stage.screen->now_screen, 2);
  EXPECT_EQ(stage.up_screen->now_up, "TextShow");
  EXPECT_EQ(Text(), "Common_01 2");
  Back();

  game->LocationMove("center");
  game->LocationMove("left");
  EXPECT_EQ(stage.screen->now_screen, 2);
  EXPECT_EQ(stage.up_screen->now_up, "");
}

TEST_F(Manager03Test, TheGogglesComeAwayOnlyWithTheGlove) {
  game->Tap("St03_Goggle");  // nothing in hand
  EXPECT_EQ(Text(), "Stage 2");
  Back();
  game->Tap("St03_NewsPaper");
  Back();
  game->Tap("St03_Goggle");  // the paper in hand
  EXPECT_EQ(Text(), "Stage 2");
  EXPECT_TRUE(game->st03_goggle->activeSelf());
  EXPECT_FALSE(InBox("item_goggle_01"));
  Back();

  game->Tap("St03_Glove");
  EXPECT_FALSE(game->st03_glove[0]->activeSelf());
  EXPECT_FALSE(game->st03_glove[1]->activeSelf());
  Back();
  Select("item_newspaper_01");
  Select("item_glove_02");
  game->Tap("St03_Goggle");
  EXPECT_FALSE(game->st03_goggle->activeSelf());
  EXPECT_TRUE(InBox("item_goggle_01"));
  EXPECT_EQ(Text(), "Item 10");
}

TEST_F(Manager03Test, TheBackAfterTheFourthGearStartsTheThreeStepClear) {
  // the paper and the key are no gear: with them and three pieces nothing starts
  game->Tap("St03_NewsPaper");
  Back();
  game->Tap("St03_Shoes");
  Back();
  DropKey();
  game->Tap("St03_Glove");
  Back();
  game->Tap("St03_Goggle");
  Back();
  EXPECT_EQ(game->clear_event_flg, 0);
  EXPECT_EQ(Text(), "");

  game->Tap("St03_WetSuit");  // the fourth: its own text only
  EXPECT_FALSE(game->st03_wetsuit[0]->activeSelf());
  EXPECT_FALSE(game->st03_wetsuit[1]->activeSelf());
  EXPECT_EQ(Text(), "Item 0");
  EXPECT_EQ(game->clear_event_flg, 0);
  Wait(1);
  EXPECT_EQ(Text(), "Item 0");

  Back();  // all gear held
  EXPECT_EQ(game->clear_event_flg, 1);
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_TRUE(stage.btn->top_limiter);

  Back();  // suited up in the bathroom, behind the cover
  EXPECT_EQ(game->clear_event_flg, 2);
  EXPECT_TRUE(game->ads_limiter);
  Wait(1.05);
  EXPECT_EQ(stage.screen->now_screen, 2);
  EXPECT_EQ(stage.Count("st_equip_01"), 1);
  Wait(3.05);
  EXPECT_EQ(game->clear_event_flg, 3);
  EXPECT_EQ(Text(), "Clear 2");
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  EXPECT_TRUE(stage.tool->bottom.obj->activeSelf());
  Trigger("bgm_stop");
  EXPECT_EQ(stage.player->CurrentMusic(), "");
  EXPECT_FALSE(stage.player->IsPlaying("bgm_rain"));
  Trigger("shower");
  EXPECT_TRUE(stage.player->IsPlaying("st_shower_01"));

  Back();  // the shower fades out, the music and the rain come back
  EXPECT_EQ(game->clear_event_flg, 4);
  Wait(1.05);
  EXPECT_FALSE(stage.player->IsPlaying("st_shower_01"));
  EXPECT_EQ(stage.player->CurrentMusic(), "bgm_stage");
  EXPECT_TRUE(stage.player->IsPlaying("bgm_rain"));
  EXPECT_FALSE(game->clear_flg);
  Wait(2.05);
  EXPECT_TRUE(game->clear_flg);
  EXPECT_EQ(Text(), "Clear 10");

  Back();  // the common stage clear, and no step of the clear event again
  Wait(1.1);
  EXPECT_EQ(stage.Count("stage_clear"), 1);
  EXPECT_EQ(game->clear_event_flg, 4);
  EXPECT_EQ(stage.Count("st_equip_01"), 1);
}

// However the player leaves (the menu to the title or the select, the between-stages panel, a retry),
// the stage scene goes away and the shower goes with it.
TEST_F(Manager03Test, TheShowerStopsWhenTheSceneIsLeftByAnyButton) {
  struct Case {
    const char* button;
    std::function<void(BtnManager*)> press;
  } cases[] = {
      {"title", [](BtnManager* b) { b->BtnTitle(); }},
      {"select", [](BtnManager* b) { b->BtnSelect(); }},
      {"retry", [](BtnManager* b) { b->BtnRetry(); }},
      {"next", [](BtnManager* b) { b->BtnNext(); }},
  };
  for (const Case& c : cases) {
    if (c.button != std::string("title")) {
      game = stage.Build<stage_test::Finger<Manager03>>(3);  // a fresh stage for each way out
      stage.player->AddItem({"st_shower_01", "st_shower_01", "SE", 0.8f, true});
      stage.Frames(1);
    }
    Trigger("shower");
    ASSERT_TRUE(stage.player->IsPlaying("st_shower_01")) << c.button;
    c.press(stage.btn);
    Wait(2.5);  // the fade, then the scene is replaced
    EXPECT_EQ(mw::SceneManager::FindComponent<stage_test::Finger<Manager03>>(), nullptr) << c.button;
    EXPECT_FALSE(stage.player->IsPlaying("st_shower_01")) << c.button;
  }
}

}  // namespace
