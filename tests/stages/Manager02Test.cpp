// Stage 2 on its real scene: the mixer (switch too early, the blade, the jug taking only tomato and
// garlic, the timed mix), the trigger words of the clear text, and the clear that no later tap can
// overwrite.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "stages/Manager02.h"
#include "tests/stages/SceneStageTest.h"

namespace {

class Manager02Test : public stage_test::SceneStageTest<Manager02> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    OpenStage(2);
    RunFor(4.6);  // the common start: 1 s, fade 2 s, toolbars 0.5 s, then the intro
    Back();       // the intro closed
  }
  static bool Shown(mw::GameObject* o) { return o && o->activeSelf(); }
  static bool ColliderOn(mw::GameObject* o) { return o->GetComponent<mw::Collider>()->enabled(); }
  // The counter's close-up, where the mixer stands.
  void AtTheCounter() {
    game->UpscreenShow("St02_Up_Mixer", "upscreen");
    Frames(2);
  }
};

TEST_F(Manager02Test, MixerWantsItsBladeThenTomatoAndGarlicThenMixes) {
  // the switch before anything: no blade, then no ingredients
  AtTheCounter();
  Tap("St02_Switch");
  EXPECT_EQ(Text(), "Stage 0");
  Back();
  AtTheCounter();
  Hold("item_tomato_01");
  Tap("St02_Set_Blade");  // the wrong item on the blade place
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_FALSE(Shown(game->st02_mixer));
  Back();

  AtTheCounter();
  Hold("item_blade_01");
  Tap("St02_Set_Blade");
  EXPECT_EQ(Count("st_set_01"), 1);
  EXPECT_TRUE(game->st02_set_blade->GetComponent<mw::Sprite>()->enabled());
  EXPECT_FALSE(ColliderOn(game->st02_set_blade));
  EXPECT_TRUE(Shown(game->st02_mixer));
  EXPECT_EQ(Text(), "Stage 2");
  Back();
  AtTheCounter();
  Tap("St02_Switch");
  EXPECT_EQ(Text(), "Stage 4");
  Back();

  // the jug ignores what is not an ingredient, and takes each ingredient once
  AtTheCounter();
  Hold("item_pin_01");
  Tap("St02_Mixer");
  EXPECT_FALSE(Shown(game->st02_set_ingredients[0]));
  EXPECT_FALSE(Shown(game->st02_set_ingredients[1]));
  Select("item_tomato_01");
  Tap("St02_Mixer");
  EXPECT_TRUE(Shown(game->st02_set_ingredients[1]));
  EXPECT_EQ(SlotOf("item_tomato_01"), -1);
  EXPECT_TRUE(ColliderOn(game->st02_mixer));
  Tap("St02_Switch");  // half full
  EXPECT_EQ(Text(), "Stage 4");
  Back();
  AtTheCounter();
  Hold("item_garlic_01");
  Tap("St02_Mixer");
  EXPECT_TRUE(Shown(game->st02_set_ingredients[0]));
  EXPECT_FALSE(ColliderOn(game->st02_mixer));

  Tap("St02_Switch");
  EXPECT_EQ(Count("st_mixier_01"), 1);
  EXPECT_TRUE(Shown(game->st02_switch));  // still drawn on the base, taking no more taps
  EXPECT_FALSE(ColliderOn(game->st02_switch));
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());  // event mode while it whirrs
  RunFor(1.9);  // two seconds of whirring, the ingredients fading into the mix
  EXPECT_FALSE(Shown(game->st02_juice[0]));
  EXPECT_FLOAT_EQ(game->st02_mix->GetComponent<mw::Sprite>()->alpha(), 1);
  RunFor(0.15);
  EXPECT_FALSE(Shown(game->st02_mix));
  EXPECT_TRUE(Shown(game->st02_juice[0]));
  EXPECT_TRUE(Shown(game->st02_juice[1]));
  EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());
  EXPECT_EQ(Text(), "Stage 6");
}

TEST_F(Manager02Test, PickUnderTheGarlicAnswersAndStaysUntilTheGarlicIsTaken) {
  game->GetPin();  // the garlic still on top
  EXPECT_EQ(Text(), "Stage 8");
  EXPECT_TRUE(Shown(game->st02_pin));
  EXPECT_FALSE(InBox("item_pin_01"));
  Back();
  game->GetGarlic();
  Back();
  game->GetPin();
  EXPECT_EQ(Text(), "Item 6");
  EXPECT_TRUE(InBox("item_pin_01"));
}

TEST_F(Manager02Test, NoTapReplacesTheClearTextOnceTheClearHasBegun) {
  // the juice poured; the tomato beside it has gone into the jug by now
  game->st02_juice[0]->SetActive(true);
  mw::GameObject* tomato = Object("House/Upscreen/St02_Up_Mixer/St02_Tomato");
  ASSERT_NE(tomato, nullptr);
  tomato->SetActive(false);
  AtTheCounter();
  Tap("St02_Juice");  // nothing in hand
  EXPECT_EQ(Text(), "Stage 6");
  Back();

  AtTheCounter();
  Hold("item_pin_01");
  Tap("St02_Juice");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_TRUE(game->clear_flg);
  EXPECT_TRUE(game->ads_limiter);
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  EXPECT_EQ(SlotOf("item_pin_01"), -1);

  // whatever is tapped while the clear text runs, the juice and the mixer stay quiet
  const int mixes = Count("st_mixier_01");
  for (const char* name : {"St02_Juice", "St02_Switch"}) {
    Tap(name);
    EXPECT_EQ(Text().rfind("Clear", 0), 0u) << name << " over " << Text();
  }
  EXPECT_EQ(Count("st_mixier_01"), mixes);

  Back();  // through the clear text, then the common stage clear
  RunFor(1.1);
  EXPECT_EQ(Count("stage_clear"), 2);  // started by the clear and by its panel at the same moment
}

TEST_F(Manager02Test, TriggerWordsOfTheEntryNowBeginning) {
  struct Case {
    const char* word;
    bool completed;    // the tap only finished the entry
    const char* open;  // the upscreen open before the tap ("" none)
    std::string music;
    bool rain;
    const char* sound;  // played by the word, "" none
    const char* up;     // the upscreen in front afterwards
  } cases[] = {
      {"ping", false, "", "bgm_stage", true, "st_ping_01", ""},
      {"drink", false, "", "bgm_stage", true, "st_drink_01", ""},
      {"change_screen", false, "", "bgm_stage", true, "", "TextUp"},
      {"change_screen", false, "item_key_01", "bgm_stage", true, "", "TextUp"},
      {"bgm_stop", false, "", "", false, "", ""},
      {"bell", false, "", "bgm_stage", true, "st_bell_02", ""},
      {"ping", true, "", "bgm_stage", true, "", ""},  // the word of an entry merely completed is not acted on
  };
  for (const Case& c : cases) {
    mw::AudioItemPlayer& player = audio();
    game->UpscreenClose();
    if (*c.open) game->UpscreenShow(c.open, "item");
    player.StopMusic();
    player.Stop("bgm_rain");
    Frames(1);
    if (c.word != std::string("bell")) {  // bell must bring back what was silenced
      player.PlayMusic("bgm_stage");
      player.Play("bgm_rain");
    }
    Frames(1);
    const int before = *c.sound ? Count(c.sound) : 0;
    Trigger(c.word, c.completed);
    const std::string label =
        std::string(c.word) + (c.completed ? " completed" : "") + " over '" + c.open + "'";
    EXPECT_EQ(player.CurrentMusic(), c.music) << label;
    EXPECT_EQ(player.IsPlaying("bgm_rain"), c.rain) << label;
    if (*c.sound) {
      EXPECT_EQ(Count(c.sound), before + 1) << label;
    }
    EXPECT_EQ(Upscreen(), c.up) << label;
    EXPECT_EQ(game->up_screen->up_data.size(), *c.up ? 1u : 0u) << label;
  }
}

}  // namespace
