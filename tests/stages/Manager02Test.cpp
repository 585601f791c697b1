// Stage 2 on the small stage rig: the mixer (switch too early, the blade, the jug taking only tomato and
// garlic, the timed mix), the trigger words of the clear text, and the clear that no later tap can
// overwrite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BoxCollider.h"
#include "stages/Manager02.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

class Manager02Test : public stage_test::StageScriptTest<Manager02> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Manager02>>(2);
    stage.AddSounds({"st_set_01", "st_mixier_01", "st_drink_01", "st_ping_01", "st_bell_02"});
    game->stage_text = {
        Event("Intro", {Entry(SelectCharacter::Servant, "juice?"), End()}),
        Event("Stage",
              {Entry(SelectCharacter::Morwick, "no blade"), End(), Entry(SelectCharacter::Morwick, "click"),
               End(), Entry(SelectCharacter::Servant, "tomato and garlic"), End(),
               Entry(SelectCharacter::Morwick, "finishing touch"), End()}),
        // one entry: the last entry releases the stage's taps as soon as it is shown
        Event("Clear", {Entry(SelectCharacter::Morwick, "cheers"), End()}),
        Event("Common_02", {Entry(SelectCharacter::Morwick, "a calendar"), End(),
                            Entry(SelectCharacter::Morwick, "a calendar"), End()}),
    };

    mw::GameObject* counter = stage.managers->AddChild("Counter");
    auto picture = [&](const std::string& name, bool active, bool collider) {
      mw::GameObject* o = counter->AddChild(name);
      o->AddComponent<mw::Sprite>();
      if (collider) o->AddComponent<mw::BoxCollider>();
      o->SetActive(active);
      return o;
    };
    auto faded = [&](const std::string& name, float from, float to) {
      mw::GameObject* o = picture(name, from > 0, false);
      o->GetComponent<mw::Sprite>()->SetAlpha(from);
      auto* tween = o->AddComponent<mw::TweenAlpha>();
      tween->from = from;
      tween->to = to;
      tween->duration = 0.6f;
      return o;
    };
    game->st02_set_blade = picture("St02_Set_Blade", true, true);
    game->st02_set_blade->GetComponent<mw::Sprite>()->SetEnabled(false);
    game->st02_mixer = picture("St02_Mixer", false, true);
    game->st02_switch = picture("St02_Switch", true, true);
    game->st02_set_ingredients = {faded("St02_In_Garlic", 1, 0), faded("St02_In_Tomato", 1, 0)};
    for (mw::GameObject* in : game->st02_set_ingredients) in->SetActive(false);
    game->st02_mix = faded("St02_Mix", 0, 1);
    game->st02_mix->SetActive(true);
    game->st02_juice = {picture("St02_Juice", false, true), picture("St02_Juice_Jug", false, false)};

    stage.Frames(1);
    stage.RunUntil(4.6);  // the common start: 1 s, fade 2 s, toolbars 0.5 s, then the intro
    Back();               // the intro closed
  }
};

TEST_F(Manager02Test, MixerWantsItsBladeThenTomatoAndGarlicThenMixesForTwoSeconds) {
  // the switch before anything: no blade, then no ingredients
  game->Tap("St02_Switch");
  EXPECT_EQ(Text(), "Stage 0");
  Back();
  Hold("item_tomato_01");
  game->Tap("St02_Set_Blade");  // the wrong item on the blade place
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_FALSE(Shown(game->st02_mixer));
  Back();

  Hold("item_blade_01");
  game->Tap("St02_Set_Blade");
  EXPECT_EQ(stage.Count("st_set_01"), 1);
  EXPECT_TRUE(game->st02_set_blade->GetComponent<mw::Sprite>()->enabled());
  EXPECT_FALSE(ColliderOn(game->st02_set_blade));
  EXPECT_TRUE(Shown(game->st02_mixer));
  EXPECT_EQ(Text(), "Stage 2");
  Back();
  game->Tap("St02_Switch");
  EXPECT_EQ(Text(), "Stage 4");
  Back();

  // the jug ignores what is not an ingredient, and takes each ingredient once
  Hold("item_pin_01");
  game->Tap("St02_Mixer");
  EXPECT_FALSE(Shown(game->st02_set_ingredients[0]));
  EXPECT_FALSE(Shown(game->st02_set_ingredients[1]));
  EXPECT_EQ(stage.item->box_state[1], "item_pin_01");  // where the blade was
  Select("item_tomato_01");
  game->Tap("St02_Mixer");
  EXPECT_TRUE(Shown(game->st02_set_ingredients[1]));
  EXPECT_EQ(stage.item->box_state[0], "none");
  EXPECT_TRUE(ColliderOn(game->st02_mixer));
  game->Tap("St02_Switch");  // half full
  EXPECT_EQ(Text(), "Stage 4");
  Back();
  Hold("item_garlic_01");
  game->Tap("St02_Mixer");
  EXPECT_TRUE(Shown(game->st02_set_ingredients[0]));
  EXPECT_FALSE(ColliderOn(game->st02_mixer));

  game->Tap("St02_Switch");
  EXPECT_EQ(stage.Count("st_mixier_01"), 1);
  EXPECT_FALSE(Shown(game->st02_switch));
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());  // event mode while it whirrs
  Wait(1.9);
  EXPECT_FALSE(Shown(game->st02_juice[0]));
  EXPECT_FLOAT_EQ(game->st02_set_ingredients[1]->GetComponent<mw::Sprite>()->alpha(), 0);
  EXPECT_FLOAT_EQ(game->st02_mix->GetComponent<mw::Sprite>()->alpha(), 1);
  Wait(0.15);
  EXPECT_FALSE(Shown(game->st02_mix));
  EXPECT_TRUE(Shown(game->st02_juice[0]));
  EXPECT_TRUE(Shown(game->st02_juice[1]));
  EXPECT_TRUE(stage.tool->top.obj->activeSelf());
  EXPECT_EQ(Text(), "Stage 6");
}

TEST_F(Manager02Test, NoTapReplacesTheClearTextOnceTheClearHasBegun) {
  game->st02_juice[0]->SetActive(true);
  game->Tap("St02_Juice");  // nothing in hand
  EXPECT_EQ(Text(), "Stage 6");
  Back();

  Hold("item_pin_01");
  game->Tap("St02_Juice");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_TRUE(game->clear_flg);
  EXPECT_TRUE(game->ads_limiter);
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  EXPECT_EQ(stage.item->box_state[0], "none");

  // The only entry is shown, so the stage's taps are free again; the juice, the other kitchen objects
  // and the mixer all stay quiet.
  Wait(1.0);
  EXPECT_FALSE(stage.up_screen->blocker->activeSelf());
  Hold("item_garlic_01");
  for (const char* name : {"St02_Juice", "Sc01_Calendar", "St02_Switch", "Sc01_Shelf_01_Close"}) {
    game->Tap(name);
    EXPECT_EQ(Text(), "Clear 0") << name;
  }
  EXPECT_EQ(stage.Count("st_mixier_01"), 0);
  EXPECT_EQ(stage.Count("st_lock_02"), 0);

  Back();  // the common stage clear
  Wait(1.1);
  EXPECT_EQ(stage.Count("stage_clear"), 1);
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
    mw::AudioItemPlayer* audio = stage.player.get();
    game->UpscreenClose();
    if (*c.open) game->UpscreenShow(c.open, "item");
    audio->StopMusic();
    audio->Stop("bgm_rain");
    stage.Frames(1);
    if (c.word != std::string("bell")) {  // bell must bring back what was silenced
      audio->PlayMusic("bgm_stage");
      audio->Play("bgm_rain");
    }
    stage.Frames(1);
    const int before = *c.sound ? stage.Count(c.sound) : 0;
    Trigger(c.word, c.completed);
    const std::string label =
        std::string(c.word) + (c.completed ? " completed" : "") + " over '" + c.open + "'";
    EXPECT_EQ(audio->CurrentMusic(), c.music) << label;
    EXPECT_EQ(audio->IsPlaying("bgm_rain"), c.rain) << label;
    if (*c.sound) {
      EXPECT_EQ(stage.Count(c.sound), before + 1) << label;
    }
    EXPECT_EQ(stage.up_screen->now_up, c.up) << label;
    EXPECT_EQ(stage.up_screen->up_data.size(), *c.up ? 1u : 0u) << label;
  }
}

}  // namespace
