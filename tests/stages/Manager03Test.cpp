// Stage 3's puzzle chain on its real scene: the weather dial unlocking the shoe box's drawer, the key that
// only drops out with the boots' close-up in front, the bathroom padlock, the goggles that only the glove
// lifts, the gear count and the three-step clear; and the shower, which must not outlive the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ScreenManager.h"
#include "gimmicks/St03_Flip.h"
#include "platform/core/Input.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "stages/Manager03.h"
#include "tests/stages/SceneStageTest.h"

namespace {

class Manager03Test : public stage_test::SceneStageTest<Manager03> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    mw::Input::SetAcceleration({0, -1, 0});
    OpenStage(3);
    RunFor(4.7);  // the common opening: 1 s, hints, fade 2 s, toolbars 0.5 s
    Back();       // the intro closed
  }
  void TearDown() override {
    mw::Input::SetAcceleration({0, -1, 0});
    SceneStageTest::TearDown();
  }
  static bool ColliderOn(mw::GameObject* o) { return o->GetComponent<mw::Collider>()->enabled(); }

  void At(int location) {
    game->LocationMove(std::to_string(location));
    Frames(1);
  }
  // Each piece where the scene hides it, the furniture around it opened first.
  void TakeNewsPaper() {
    At(0);
    Tap("St03_NewsPaper");
  }
  void TakeShoes() {
    At(0);
    game->Sc00_ShoeBox_Open_01(GameManager::kOpen, GameManager::kSilent);
    Frames(1);
    Tap("St03_Shoes");
  }
  void TakeGlove() {
    At(1);
    game->Sc01_Shelf_Open_01(GameManager::kOpen, GameManager::kSilent);
    Frames(1);
    Tap("St03_Glove");
  }
  void TakeWetSuit() {
    At(3);
    game->Sc03_Garbage_Open(GameManager::kOpen, GameManager::kSilent);
    Frames(1);
    Tap("St03_WetSuit");
  }
  // A turn of window `n` of the weather dial, and the moment it takes.
  void Turn(int n) {
    Tap("St03_Dial_" + std::to_string(n));
    RunFor(0.2);
  }
  // The key shaken out of the boots, from the boots' close-up.
  void DropKey() {
    game->UpscreenShow("item_shoes_01", "item");
    mw::Input::SetAcceleration({0, 1, 0});
    Frames(1);
    mw::Input::SetAcceleration({0, -1, 0});
    RunFor(1.1);
    Back();
  }
  // The bathroom, its padlock opened with the key.
  void IntoTheBathroom() {
    TakeShoes();
    Back();
    DropKey();
    At(0);
    game->LocationMove("left");
    Frames(1);
    Tap("St03_KeyLock");
    RunFor(1.05);
    Back();
  }
};

TEST_F(Manager03Test, RightWeatherUnlocksDrawerOneAfterTheUnlockSound) {
  mw::GameObject* dial_lock = Object("House/Screen/Location0/Sc00_ShoeBox_Close_01/St03_DialLock");
  ASSERT_NE(dial_lock, nullptr);
  EXPECT_FALSE(ColliderOn(game->up_screen->sc00_shoebox_open[1]));  // the dial holds the drawer
  Tap("St03_DialLock");  // the shoe box under it opens its close-up
  EXPECT_EQ(Upscreen(), "Sc00_ShoeBox");
  Tap("St03_Input");  // the dial's plate itself
  EXPECT_EQ(Text(), "Common_01 0");
  Back();

  // the paper's forecast: cloud rain storm rain, 1 2 3 2
  game->UpscreenShow("Sc00_ShoeBox", "upscreen");
  Frames(1);
  for (int dial : {0, 1, 1, 2, 2, 2, 3}) Turn(dial);
  EXPECT_EQ(Count("st_dial_01"), 7);
  EXPECT_EQ(Count("st_unlock_01"), 0);
  EXPECT_TRUE(dial_lock->activeSelf());
  Tap("St03_Dial_3");
  EXPECT_EQ(Count("st_unlock_01"), 1);
  EXPECT_FALSE(dial_lock->activeSelf());
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());  // event mode while the lock clicks
  EXPECT_FALSE(ColliderOn(game->up_screen->sc00_shoebox_open[1]));
  RunFor(1.05);
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"Sc00_ShoeBox"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st03_input_obj->activeSelf());
  EXPECT_TRUE(ColliderOn(game->up_screen->sc00_shoebox_open[1]));
  EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());
}

TEST_F(Manager03Test, TheKeyOnlyDropsWithTheBootsInFrontAndOnlyOnce) {
  TakeShoes();
  EXPECT_FALSE(game->st03_shoes->activeSelf());
  EXPECT_EQ(game->item->item_state, "item_shoes_01_use");
  Back();

  // upside down with no close-up, another close-up, and the boots under another one: nothing falls
  mw::Input::SetAcceleration({0, 1, 0});
  Frames(3);
  game->UpscreenShow("item_newspaper_01", "item");
  Frames(3);
  game->UpscreenClose();
  game->UpscreenShow("item_shoes_01", "item");
  game->UpscreenShow("TextUp", "upscreen");
  Frames(3);
  EXPECT_FALSE(game->st03_flip->flip_clear);
  EXPECT_FALSE(InBox("item_key_02"));

  // the boots alone in front while still upside down: the key drops at once
  game->UpscreenBack();
  Frames(1);
  EXPECT_TRUE(game->st03_flip->flip_clear);
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  RunFor(1.1);
  EXPECT_TRUE(InBox("item_key_02"));
  EXPECT_EQ(game->item->item_state, "item_key_02_use");
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_key_02"});
  EXPECT_EQ(Text(), "Item 4");
  for (int frame = 0; frame < 2; ++frame)
    EXPECT_FLOAT_EQ(game->st03_key_fall[frame]->gameObject()->GetComponent<mw::Sprite>()->alpha(), 0)
        << "frame " << frame;

  // the boots again, still upside down: no second key
  Back();
  game->UpscreenShow("item_shoes_01", "item");
  RunFor(1.5);
  EXPECT_EQ(SlotOf("item_key_02"), 1);
  EXPECT_EQ(game->item->box_state[2], "none");
}

TEST_F(Manager03Test, OnlyTheKeyOpensTheBathroomAndThenLeftLeadsIn) {
  // without the key, and with the wrong item in hand: the padlock rattles
  game->LocationMove("left");
  Frames(1);
  EXPECT_EQ(Upscreen(), "Sc00_Lock");
  EXPECT_EQ(game->screen->now_screen, 0);
  Tap("St03_KeyLock");
  EXPECT_EQ(Count("st_lock_01"), 1);
  EXPECT_EQ(Text(), "Common_01 0");
  Back();
  TakeNewsPaper();
  Back();
  game->LocationMove("left");
  Frames(1);
  Tap("St03_KeyLock");
  EXPECT_EQ(Count("st_lock_01"), 2);
  Back();

  TakeShoes();
  Back();
  DropKey();
  At(0);
  game->LocationMove("left");
  Frames(1);
  Tap("St03_KeyLock");
  EXPECT_FALSE(InBox("item_key_02"));
  EXPECT_TRUE(game->screen->bathroom_lock);
  EXPECT_EQ(Count("st_unlock_01"), 1);
  RunFor(1.05);
  EXPECT_EQ(game->screen->now_screen, 2);
  EXPECT_EQ(Upscreen(), "TextShow");
  EXPECT_EQ(Text(), "Common_01 2");
  Back();

  game->LocationMove("center");
  game->LocationMove("left");
  EXPECT_EQ(game->screen->now_screen, 2);
  EXPECT_EQ(Upscreen(), "");
}

TEST_F(Manager03Test, TheGogglesComeAwayOnlyWithTheGlove) {
  IntoTheBathroom();
  Tap("St03_Goggle");  // nothing in hand
  EXPECT_EQ(Text(), "Stage 2");
  Back();
  TakeNewsPaper();
  Back();
  At(2);
  Tap("St03_Goggle");  // the paper in hand
  EXPECT_EQ(Text(), "Stage 2");
  EXPECT_TRUE(game->st03_goggle->activeSelf());
  EXPECT_FALSE(InBox("item_goggle_01"));
  Back();

  TakeGlove();
  EXPECT_FALSE(game->st03_glove[0]->activeSelf());
  EXPECT_FALSE(game->st03_glove[1]->activeSelf());
  Back();
  Select("item_newspaper_01");
  Select("item_glove_02");
  At(2);
  Tap("St03_Goggle");
  EXPECT_FALSE(game->st03_goggle->activeSelf());
  EXPECT_TRUE(InBox("item_goggle_01"));
  EXPECT_EQ(Text(), "Item 10");
}

TEST_F(Manager03Test, TheBackAfterTheFourthGearStartsTheThreeStepClear) {
  // the paper and the key are no gear: with them and three pieces nothing starts
  TakeNewsPaper();
  Back();
  IntoTheBathroom();  // the boots, and the key used on the padlock
  TakeGlove();
  Back();
  At(2);
  Tap("St03_Goggle");
  Back();
  EXPECT_EQ(game->clear_event_flg, 0);
  EXPECT_EQ(Text(), "");

  TakeWetSuit();  // the fourth: its own text only
  EXPECT_FALSE(game->st03_wetsuit[0]->activeSelf());
  EXPECT_FALSE(game->st03_wetsuit[1]->activeSelf());
  EXPECT_EQ(Text(), "Item 0");
  EXPECT_EQ(game->clear_event_flg, 0);
  RunFor(1);
  EXPECT_EQ(Text(), "Item 0");

  Back();  // all gear held
  EXPECT_EQ(game->clear_event_flg, 1);
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_TRUE(game->btn->top_limiter);

  Back();  // suited up in the bathroom, behind the cover
  EXPECT_EQ(game->clear_event_flg, 2);
  EXPECT_TRUE(game->ads_limiter);
  RunFor(1.05);
  EXPECT_EQ(game->screen->now_screen, 2);
  EXPECT_EQ(Count("st_equip_01"), 1);
  RunFor(3.05);
  EXPECT_EQ(game->clear_event_flg, 3);
  EXPECT_EQ(Text(), "Clear 2");
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  EXPECT_TRUE(game->ui->tool->bottom.obj->activeSelf());
  Trigger("bgm_stop");
  EXPECT_EQ(audio().CurrentMusic(), "");
  EXPECT_FALSE(audio().IsPlaying("bgm_rain"));
  Trigger("shower");
  EXPECT_TRUE(audio().IsPlaying("st_shower_01"));

  Back();  // the shower fades out, the music and the rain come back
  EXPECT_EQ(game->clear_event_flg, 4);
  RunFor(1.05);
  EXPECT_FALSE(audio().IsPlaying("st_shower_01"));
  EXPECT_EQ(audio().CurrentMusic(), "bgm_stage");
  EXPECT_TRUE(audio().IsPlaying("bgm_rain"));
  EXPECT_FALSE(game->clear_flg);
  RunFor(2.05);
  EXPECT_TRUE(game->clear_flg);
  EXPECT_EQ(Text(), "Clear 10");

  Back();  // the common stage clear, and no step of the clear event again
  RunFor(1.1);
  EXPECT_EQ(Count("stage_clear"), 2);  // started by the clear and by its panel at the same moment
  EXPECT_EQ(game->clear_event_flg, 4);
  EXPECT_EQ(Count("st_equip_01"), 1);
}

// However the player leaves (the menu to the title or the select, the between-stages panel, a retry),
// the stage scene goes away and the shower goes with it.
TEST_F(Manager03Test, TheShowerStopsWhenTheSceneIsLeftByAnyButton) {
  struct Case {
    const char* button;
    std::function<void(BtnManager*)> press;
    const char* scene;  // loaded afterwards
  } cases[] = {
      {"title", [](BtnManager* b) { b->BtnTitle(); }, "Title"},
      {"select", [](BtnManager* b) { b->BtnSelect(); }, "Select"},
      {"retry", [](BtnManager* b) { b->BtnRetry(); }, "Stage03"},
      {"next", [](BtnManager* b) { b->BtnNext(); }, "Stage04"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (!first) {  // a fresh stage for each way out
      TearDown();
      SetUp();
    }
    first = false;
    Trigger("shower");
    ASSERT_TRUE(audio().IsPlaying("st_shower_01"));
    c.press(game->btn);
    RunFor(2.5);  // the fade, then the scene is replaced
    EXPECT_EQ(Scene(), c.scene);
    // a retry's stage is a new one, its intro not closed yet
    auto* now = mw::SceneManager::FindComponent<Manager03>();
    EXPECT_TRUE(now == nullptr || !now->intro_flg);
    EXPECT_FALSE(audio().IsPlaying("st_shower_01"));
  }
}

}  // namespace
