// Stage 5's puzzle chain on the small stage rig: the shop's first-visit event and its item-box hold, the
// unlocked showcase's hold on the toolbar (let go by its trigger word or by its text closing), the lens
// and the magnifier, the pouch's keypad and zip, the foundation replacing the pouch, and the two-step
// clear that starts once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BoxCollider.h"
#include "stages/Manager05.h"
#include "stages/St05_Input_02.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

class Manager05Test : public stage_test::StageScriptTest<Manager05> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Manager05>>(5);
    stage.AddSounds({"st_bell_01", "st_switch_02", "st_unlock_01", "st_unlock_02", "st_zipper_01"});
    game->stage_text = {
        Event("Intro", {Entry(SelectCharacter::System, "town"), End()}),
        Event("Event_01",
              {Entry(SelectCharacter::System, "bell"), Entry(SelectCharacter::Morwick, "hello"), End()}),
        Event("Item",
              {Entry(SelectCharacter::Morwick, "glasses"), End(), Entry(SelectCharacter::Servant, "pouch"),
               End(), Entry(SelectCharacter::Morwick, "foundation"), End(),
               Entry(SelectCharacter::Morwick, "lens"), End()}),
        Event("Stage",
              {Entry(SelectCharacter::Morwick, "empty ring"), End(), Entry(SelectCharacter::Morwick, "fits"),
               End(), Entry(SelectCharacter::System, "click"), Entry(SelectCharacter::Servant, "spotted"),
               End()}),
        Event("Common_01",
              {Entry(SelectCharacter::Morwick, "locked"), End(), Entry(SelectCharacter::Servant, "open"),
               End(), Entry(SelectCharacter::Morwick, "wrong"), End()}),
        Event("Clear",
              {Entry(SelectCharacter::Morwick, "complete"), End(), Entry(SelectCharacter::System, "later"),
               Entry(SelectCharacter::Servant, "who?"), End()}),
    };
    // the trigger word sits on the showcase text's second entry, as in the stage's texts
    game->stage_text[3].parameters[5].tags.push_back({"spotted", "block_off"});

    mw::GameObject* objects = stage.managers->AddChild("Stage5");
    game->st05_items = objects->AddChild("St05_Items");
    game->st05_pouch = objects->AddChild("St05_Pouch");
    game->st05_foundation = objects->AddChild("St05_Foundation");
    for (const char* view : {"St05_Glass_Shut", "St05_Glass_Open"})
      game->st05_glass.push_back(objects->AddChild(view));
    game->st05_set_glass = objects->AddChild("St05_Set_Glass");
    game->st05_set_glass->AddComponent<mw::Sprite>()->SetEnabled(false);
    game->st05_set_glass->AddComponent<mw::BoxCollider>();
    mw::GameObject* open = objects->AddChild("St05_Pouch_Open");
    open->SetActive(false);
    mw::GameObject* shut = objects->AddChild("St05_Pouch_Close");
    shut->AddComponent<mw::BoxCollider>()->SetEnabled(false);
    game->st05_up_pouch_open = {open, shut};
    game->st05_input_obj_01 = objects->AddChild("St05_Input_01");
    stage.up_screen->sc04_showcase_open[1]->AddComponent<mw::BoxCollider>()->SetEnabled(false);

    // the pouch's keypad: two digits, checked on the second, as the stage wires it
    game->st05_input_obj_02 = objects->AddChild("St05_Input_02");
    auto* keypad = game->st05_input_obj_02->AddComponent<St05_Input_02>();
    keypad->answer_text = "61";
    keypad->input_max = 2;
    keypad->autocheck = true;
    keypad->clear.AddListener("InputClear", [this] { game->InputClear(2); });
    keypad->faild.AddListener("InputFaild", [this] { game->InputFaild(); });
    game->st05_input_02 = keypad;
    for (int digit = 0; digit < 10; ++digit) {
      mw::GameObject* key = game->st05_input_obj_02->AddChild("Key" + std::to_string(digit));
      key->AddComponent<mw::Sprite>();
      key->AddComponent<mw::BoxCollider>();
      game->st05_input_btns.push_back(key);
    }

    stage.Frames(1);
    stage.RunUntil(4.0);  // the common opening: 1 s, fade 2 s, toolbars 0.5 s
  }
  // The tap button: completes the entry, then moves on to the next one (which fires its trigger word).
  void TapOn() {
    stage.btn->BtnTap();
    stage.Frames(2);
    stage.btn->BtnTap();
    stage.Frames(2);
  }
  void Key(int digit) {
    game->InputAction(digit);
    Wait(0.12);
  }
  // The lens, the pouch opened with its code and the foundation taken: one disguise item in the box.
  void TakeFoundation() {
    game->Tap("St05_Pouch");
    Key(6);
    Key(1);
    Wait(1.05);
    game->Tap("St05_Foundation");
  }
};

TEST_F(Manager05Test, TheShopRingsItsBellOnceAndHoldsTheItemBoxUntilTheNextBack) {
  EXPECT_EQ(Text(), "Intro 0");
  Back();
  game->LocationMove("4");
  EXPECT_EQ(stage.Count("st_bell_01"), 1);
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());  // event mode while the bell rings
  Wait(1.05);
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Event_01 0");
  EXPECT_TRUE(stage.btn->item_limiter);
  Back();
  EXPECT_FALSE(stage.btn->item_limiter);

  game->LocationMove("center");
  game->LocationMove("left");
  Wait(1.5);
  EXPECT_EQ(stage.Count("st_bell_01"), 1);
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(stage.btn->item_limiter);
}

// The unlocked showcase holds the toolbar and the close-ups while its text runs. Its trigger word lets
// go; a text closed before the word was reached must let go too, or the item box stays shut for good.
TEST_F(Manager05Test, TheShowcaseHoldEndsWithItsWordOrWithItsText) {
  Back();
  for (bool reach_word : {true, false}) {
    SCOPED_TRACE(reach_word ? "word reached" : "text closed first");
    game->InputClear(1);
    EXPECT_EQ(stage.Count("st_unlock_01"), reach_word ? 1 : 2);
    Wait(1.05);
    EXPECT_EQ(Text(), "Stage 4");
    EXPECT_FALSE(game->st05_input_obj_01->activeSelf());
    EXPECT_TRUE(ColliderOn(stage.up_screen->sc04_showcase_open[1]));
    EXPECT_TRUE(stage.btn->top_limiter);
    EXPECT_TRUE(stage.up_screen->blocker->activeSelf());
    if (reach_word) {
      Wait(0.5);
      TapOn();
      EXPECT_EQ(Text(), "Stage 5");
      EXPECT_FALSE(stage.btn->top_limiter);
      EXPECT_FALSE(stage.up_screen->blocker->activeSelf());
    }
    Back();
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(stage.btn->top_limiter);
    EXPECT_FALSE(stage.up_screen->blocker->activeSelf());
  }
}

TEST_F(Manager05Test, TheMagnifierTakesOnlyTheLens) {
  Back();
  game->Tap("St05_Pouch");  // the pouch in hand, not the lens
  Back();
  game->Tap("St05_Set_Glass");
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_FALSE(game->st05_set_glass->GetComponent<mw::Sprite>()->enabled());
  EXPECT_TRUE(ColliderOn(game->st05_set_glass));
  Back();

  game->Tap("St05_Glass");
  for (mw::GameObject* view : game->st05_glass) EXPECT_FALSE(view->activeSelf()) << view->name;
  EXPECT_EQ(stage.item->item_state, "item_glass_01_use");
  EXPECT_EQ(Text(), "Item 6");
  Back();
  game->Tap("St05_Set_Glass");
  EXPECT_EQ(stage.Count("st_open_01"), 1);
  EXPECT_EQ(Text(), "Stage 2");
  EXPECT_EQ(stage.item->box_state[1], "none");
  EXPECT_TRUE(game->st05_set_glass->GetComponent<mw::Sprite>()->enabled());
  EXPECT_FALSE(ColliderOn(game->st05_set_glass));
}

TEST_F(Manager05Test, ThePouchOpensWithItsCodeAndGivesWayToTheFoundation) {
  Back();
  game->Tap("St05_Pouch");
  EXPECT_FALSE(game->st05_pouch->activeSelf());
  EXPECT_EQ(stage.up_screen->now_up, "item_pouch_01");
  EXPECT_EQ(Text(), "Item 2");
  game->Tap("St05_Input_02");  // a tap on the keypad's plate puts the text away
  EXPECT_EQ(Text(), "");

  Key(6);
  Key(2);
  EXPECT_EQ(Text(), "Common_01 4");
  EXPECT_EQ(game->st05_input_02->input_cnt, 0);  // the keypad empties itself for the next try
  EXPECT_FALSE(ColliderOn(game->st05_up_pouch_open[1]));

  Key(6);
  Key(1);
  EXPECT_EQ(stage.Count("st_unlock_02"), 1);
  Wait(1.05);
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_pouch_01"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st05_input_obj_02->activeSelf());
  EXPECT_TRUE(ColliderOn(game->st05_up_pouch_open[1]));
  // the code is what held the zip: the pouch stands open at once, with its sound
  EXPECT_EQ(stage.Count("st_zipper_01"), 1);
  EXPECT_TRUE(game->st05_up_pouch_open[0]->activeSelf());
  EXPECT_FALSE(game->st05_up_pouch_open[1]->activeSelf());

  // a back: the next look still finds it open with the foundation inside, and no second zip sound
  Back();
  EXPECT_TRUE(game->st05_up_pouch_open[0]->activeSelf());
  EXPECT_FALSE(game->st05_up_pouch_open[1]->activeSelf());
  EXPECT_EQ(stage.Count("st_zipper_01"), 1);

  game->UpscreenShow("item_pouch_01", "item");
  game->Tap("St05_Foundation");
  EXPECT_FALSE(game->st05_foundation->activeSelf());
  // the emptied pouch leaves the box; the foundation takes its slot and stays in hand
  EXPECT_EQ(stage.item->box_state[0], "item_foundation_01");
  EXPECT_EQ(stage.item->box_state[1], "none");
  EXPECT_EQ(stage.item->item_state, "item_foundation_01_use");
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_foundation_01"});
  EXPECT_EQ(Text(), "Item 4");
}

// The disguise text waits for the back after the last item; the back after it starts the clear event,
// which a second back (the close button, or a press in the frame before event mode) must not restart.
TEST_F(Manager05Test, TheClearEventRunsOnceAfterTheDisguiseText) {
  Back();
  game->LocationMove("4");  // everything lies in the shop, so its first-visit text has been and gone
  Wait(1.05);
  Back();
  TakeFoundation();
  Back();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(game->clear_event_flg, 0);

  game->Tap("St05_Items");
  EXPECT_FALSE(game->st05_items->activeSelf());
  EXPECT_EQ(stage.item->box_state[1], "item_glasses_01");
  EXPECT_EQ(stage.item->box_state[2], "item_wig_01");
  EXPECT_EQ(stage.up_screen->now_up, "St05_SetItems");
  EXPECT_EQ(Text(), "Item 0");
  EXPECT_EQ(game->clear_event_flg, 0);

  Back();
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_EQ(game->clear_event_flg, 1);
  EXPECT_TRUE(stage.btn->top_limiter);

  game->st05_disguise = {{"Morwick", "char_morwick_disguise", SelectCharacter::Morwick}};
  game->LocationMove("3");
  Back();
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  EXPECT_TRUE(game->ads_limiter);
  EXPECT_EQ(stage.chara->setting[0].sprite, "char_morwick");  // not before the screen is dark
  Wait(1.5);
  game->BackBtnAction();  // a second back while the event runs
  Wait(1.55);             // dark 1 s, the shop 1 s, light 1 s
  EXPECT_EQ(stage.screen->now_screen, 4);
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Clear 2");
  // the rest of the stage draws him in the disguise
  ASSERT_EQ(stage.chara->setting.size(), 1u);
  EXPECT_EQ(stage.chara->setting[0].sprite, "char_morwick_disguise");
  EXPECT_TRUE(game->clear_flg);
  EXPECT_EQ(game->clear_event_flg, 3);
  EXPECT_TRUE(stage.tool->bottom.obj->activeSelf());
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());

  TapOn();
  EXPECT_EQ(Text(), "Clear 3");
  Wait(2);  // a second event would have put its text back to the start by now
  EXPECT_EQ(Text(), "Clear 3");
  EXPECT_EQ(stage.Count("stage_clear"), 0);

  Back();  // the common stage clear
  Wait(1.1);
  EXPECT_EQ(stage.Count("stage_clear"), 1);
}

}  // namespace
