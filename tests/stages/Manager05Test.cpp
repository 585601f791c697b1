// Stage 5's puzzle chain on its real scene: the shop's first-visit event and its item-box hold, the
// unlocked showcase's hold on the toolbar (let go by its trigger word or by its text closing), the lens
// and the magnifier, the pouch's keypad and zip, the foundation replacing the pouch, and the two-step
// clear that starts once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScreenManager.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "stages/Manager05.h"
#include "stages/St05_Input_02.h"
#include "tests/stages/SceneStageTest.h"
#include "ui/UI_Character.h"

namespace {

constexpr const char* kLensShut = "House/Screen/Location3/Sc03_Garbage_Close/St05_Glass";

class Manager05Test : public stage_test::SceneStageTest<Manager05> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    OpenStage(5);
    RunFor(4.0);  // the common opening: 1 s, fade 2 s, toolbars 0.5 s
  }
  static bool ColliderOn(mw::GameObject* o) { return o->GetComponent<mw::Collider>()->enabled(); }

  // The tap button: completes the entry, then moves on to the next one (which fires its trigger word).
  void TapOn() {
    game->btn->BtnTap();
    Frames(2);
    game->btn->BtnTap();
    Frames(2);
  }
  // A finger on the control `name` (a key or a dial wheel), and the moment it takes.
  void Press(const std::string& name) {
    Tap(name);
    RunFor(0.2);
  }
  // A tap on the keypad's plate clear of its keys: the centre of the plate is key 5, so the finger goes
  // to the empty marks' row above them.
  void TapPlate() { Tap("St05_Slot_0"); }
  void Code(const std::string& digits) {
    for (char d : digits) Press(std::string("St05_Key_") + d);
  }
  // Into the shop from the town, its first-visit text closed.
  void EnterShop() {
    game->LocationMove("4");
    RunFor(1.05);
    Back();
  }
  // The colour dial on the showcase: hat gold, coat purple, skirt blue; and the moment of the unlock.
  void SolveDial() {
    for (int wheel : {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2}) Press("St05_Dial_" + std::to_string(wheel));
  }
  // The lens from the bin set in the magnifier, the pouch opened with the code it shows and the
  // foundation taken.
  void TakeFoundation() {
    game->LocationMove("3");
    Frames(1);
    Tap(kLensShut);
    Back();
    EnterShop();
    Tap("St05_Set_Glass");
    Back();
    Tap("St05_Pouch");
    UntilTyped();
    Code("6194");
    RunFor(1.05);
    UntilTyped();
    Tap("St05_Foundation");
  }
  const UI_Character::Character* Portrait(SelectCharacter tag) const {
    for (const UI_Character::Character& c : game->ui->chara->setting)
      if (c.tag == tag) return &c;
    return nullptr;
  }
};

TEST_F(Manager05Test, TheShopRingsItsBellOnceAndHoldsTheItemBoxUntilTheNextBack) {
  EXPECT_EQ(Text(), "Intro 0");
  Back();
  game->LocationMove("4");
  Frames(1);
  EXPECT_EQ(Count("st_bell_01"), 1);
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());  // event mode while the bell rings
  RunFor(1.05);
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Event_01 0");
  EXPECT_TRUE(game->btn->item_limiter);
  Back();
  EXPECT_FALSE(game->btn->item_limiter);

  game->LocationMove("center");
  game->LocationMove("left");
  RunFor(1.5);
  EXPECT_EQ(Count("st_bell_01"), 1);
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(game->btn->item_limiter);
}

// The unlocked showcase holds the toolbar and the close-ups while its text runs. Its trigger word lets
// go; a text closed before the word was reached must let go too, or the item box stays shut for good.
TEST_F(Manager05Test, TheShowcaseHoldEndsWithItsWordOrWithItsText) {
  for (bool reach_word : {true, false}) {
    SCOPED_TRACE(reach_word ? "word reached" : "text closed first");
    if (!reach_word) {  // the dial opens once: a fresh stage
      TearDown();
      SetUp();
    }
    Back();
    EnterShop();
    EXPECT_FALSE(ColliderOn(game->up_screen->sc04_showcase_open[1]));
    SolveDial();
    EXPECT_EQ(Count("st_unlock_01"), 1);
    RunFor(1.05);
    EXPECT_EQ(Text(), "Stage 4");
    EXPECT_FALSE(game->st05_input_obj_01->activeSelf());
    EXPECT_TRUE(ColliderOn(game->up_screen->sc04_showcase_open[1]));
    EXPECT_TRUE(game->btn->top_limiter);
    EXPECT_TRUE(game->up_screen->blocker->activeSelf());
    if (reach_word) {
      RunFor(0.5);
      TapOn();
      EXPECT_EQ(Text(), "Stage 5");
      EXPECT_FALSE(game->btn->top_limiter);
      EXPECT_FALSE(game->up_screen->blocker->activeSelf());
    }
    game->btn->BtnBack();
    RunFor(0.1);
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(game->btn->top_limiter);
    EXPECT_FALSE(game->up_screen->blocker->activeSelf());
  }
}

TEST_F(Manager05Test, TheMagnifierTakesOnlyTheLens) {
  Back();
  EnterShop();
  Tap("St05_Pouch");  // the pouch in hand, not the lens
  Back();
  Tap("St05_Set_Glass");
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_FALSE(game->st05_set_glass->GetComponent<mw::Sprite>()->enabled());
  EXPECT_TRUE(ColliderOn(game->st05_set_glass));
  Back();

  game->LocationMove("3");
  Frames(1);
  Tap(kLensShut);  // through the shut lid's gap
  for (mw::GameObject* view : game->st05_glass) EXPECT_FALSE(view->activeSelf()) << view->name;
  EXPECT_EQ(game->item->item_state, "item_glass_01_use");
  EXPECT_EQ(Text(), "Item 6");
  Back();
  game->LocationMove("4");
  Frames(1);
  Tap("St05_Set_Glass");
  EXPECT_EQ(Count("st_open_01"), 1);
  EXPECT_EQ(Text(), "Stage 2");
  EXPECT_EQ(game->item->box_state[1], "none");
  EXPECT_TRUE(game->st05_set_glass->GetComponent<mw::Sprite>()->enabled());
  EXPECT_FALSE(ColliderOn(game->st05_set_glass));
}

TEST_F(Manager05Test, ThePouchOpensWithItsCodeAndGivesWayToTheFoundation) {
  Back();
  EnterShop();
  Tap("St05_Pouch");
  EXPECT_FALSE(game->st05_pouch->activeSelf());
  EXPECT_EQ(Upscreen(), "item_pouch_01");
  EXPECT_EQ(Text(), "Item 2");
  UntilTyped();
  TapPlate();  // a tap on the keypad's plate puts the text away
  EXPECT_EQ(Text(), "");

  Code("6149");
  EXPECT_EQ(Text(), "Common_01 4");
  EXPECT_EQ(game->st05_input_02->input_cnt, 0);  // the keypad empties itself for the next try
  EXPECT_FALSE(ColliderOn(game->st05_up_pouch_open[1]));
  UntilTyped();
  TapPlate();

  Code("6194");
  EXPECT_EQ(Count("st_unlock_02"), 1);
  RunFor(1.05);
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_pouch_01"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st05_input_obj_02->activeSelf());
  EXPECT_TRUE(ColliderOn(game->st05_up_pouch_open[1]));
  // the code is what held the zip: the pouch stands open at once, with its sound
  EXPECT_EQ(Count("st_zipper_01"), 1);
  EXPECT_TRUE(game->st05_up_pouch_open[0]->activeSelf());
  EXPECT_FALSE(game->st05_up_pouch_open[1]->activeSelf());

  // a back: the next look still finds it open with the foundation inside, and no second zip sound
  Back();
  EXPECT_TRUE(game->st05_up_pouch_open[0]->activeSelf());
  EXPECT_FALSE(game->st05_up_pouch_open[1]->activeSelf());
  EXPECT_EQ(Count("st_zipper_01"), 1);

  game->UpscreenShow("item_pouch_01", "item");
  Frames(1);
  Tap("St05_Foundation");
  EXPECT_FALSE(game->st05_foundation->activeSelf());
  // the emptied pouch leaves the box; the foundation takes its slot and stays in hand
  EXPECT_EQ(game->item->box_state[0], "item_foundation_01");
  EXPECT_EQ(game->item->box_state[1], "none");
  EXPECT_EQ(game->item->item_state, "item_foundation_01_use");
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_foundation_01"});
  EXPECT_EQ(Text(), "Item 4");
}

// The disguise text waits for the back after the last item; the back after it starts the clear event,
// which a second back (the close button, or a press in the frame before event mode) must not restart.
TEST_F(Manager05Test, TheClearEventRunsOnceAfterTheDisguiseText) {
  Back();
  TakeFoundation();
  Back();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(game->clear_event_flg, 0);

  SolveDial();
  RunFor(1.05);
  game->btn->BtnBack();
  RunFor(0.1);
  Tap("Sc04_ShowCase_Close");
  Tap("St05_Items");
  EXPECT_FALSE(game->st05_items->activeSelf());
  EXPECT_EQ(game->item->box_state, (std::vector<std::string>{"item_foundation_01", "item_glasses_01",
                                                             "item_wig_01", "none", "none", "none"}));
  EXPECT_EQ(Upscreen(), "St05_SetItems");
  EXPECT_EQ(Text(), "Item 0");
  EXPECT_EQ(game->clear_event_flg, 0);

  Back();
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_EQ(game->clear_event_flg, 1);
  EXPECT_TRUE(game->btn->top_limiter);

  game->LocationMove("3");
  game->btn->BtnBack();
  Frames(2);
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  EXPECT_TRUE(game->ads_limiter);
  ASSERT_NE(Portrait(SelectCharacter::Morwick), nullptr);
  EXPECT_EQ(Portrait(SelectCharacter::Morwick)->sprite, "char_morwick");  // not before the screen is dark
  RunFor(1.5);
  game->BackBtnAction();  // a second back while the event runs
  RunFor(1.55);           // dark 1 s, the shop 1 s, light 1 s
  EXPECT_EQ(game->screen->now_screen, 4);
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Clear 2");
  // the rest of the stage draws him in the disguise
  ASSERT_NE(Portrait(SelectCharacter::Morwick), nullptr);
  EXPECT_EQ(Portrait(SelectCharacter::Morwick)->sprite, "char_morwick_disguise");
  EXPECT_TRUE(game->clear_flg);
  EXPECT_EQ(game->clear_event_flg, 3);
  EXPECT_TRUE(game->ui->tool->bottom.obj->activeSelf());
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());

  TapOn();
  EXPECT_EQ(Text(), "Clear 3");
  RunFor(2);  // a second event would have put its text back to the start by now
  EXPECT_EQ(Text(), "Clear 3");
  EXPECT_EQ(Count("stage_clear"), 0);

  Back();  // through the clear text, then the common stage clear
  RunFor(1.1);
  EXPECT_EQ(Count("stage_clear"), 2);  // started by the clear and by its panel at the same moment
}

}  // namespace
