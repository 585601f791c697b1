// Stage 7's puzzle chain on the small stage rig: the memo's numbers in the lamp's light until the next
// back, the storage brought back only after the first take from it, the two dial locks, the church
// door's padlock, and the mask's two clear steps, one back each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "stages/Manager07.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

class Manager07Test : public stage_test::StageScriptTest<Manager07> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Manager07>>(7);
    stage.AddSounds({"st_paper_01", "st_unlock_01", "st_unlock_02", "st_shine_02"});
    stage.AddMusic("bgm_event");
    game->stage_text = {
        Event("Intro", {Entry(SelectCharacter::System, "home"), End()}),
        Event("Item",
              {Entry(SelectCharacter::Servant, "flyer"), End(), Entry(SelectCharacter::Morwick, "memo"),
               End(), Entry(SelectCharacter::Morwick, "key"), End(), Entry(SelectCharacter::Morwick, "book"),
               End(), Entry(SelectCharacter::Morwick, "mask"), End()}),
        Event("Stage",
              {Entry(SelectCharacter::Morwick, "open"), End(), Entry(SelectCharacter::Morwick, "numbers"),
               End(), Entry(SelectCharacter::Servant, "cupboard"), End()}),
        Event("Common_01", {Entry(SelectCharacter::Morwick, "locked"), End(),
                            Entry(SelectCharacter::Servant, "click"), End()}),
        Event("Common_02", std::vector<TextParameter>(12, Entry(SelectCharacter::Morwick, "lamp"))),
        Event("Clear", {Entry(SelectCharacter::System, "footsteps"), End(), End(), End(), End(), End(),
                        Entry(SelectCharacter::Unknown, "below"), End()}),
    };

    mw::GameObject* objects = stage.managers->AddChild("Stage7");
    game->st07_flyer = objects->AddChild("St07_Flyer");
    game->st07_memo = objects->AddChild("St07_Memo");
    game->st07_hint = objects->AddChild("St07_HintMemo");
    game->st07_hint->AddComponent<mw::Sprite>()->SetEnabled(false);
    game->st07_hint->AddComponent<mw::BoxCollider>();
    game->st07_mask = objects->AddChild("St07_Mask");
    for (const char* name : {"St07_Storage_Open", "St07_Storage_Close"})
      game->st07_strage_open.push_back(objects->AddChild(name));
    for (const char* name : {"Up_Book_Open", "Up_Book_Close"})
      game->st07_book_open.push_back(objects->AddChild(name));
    for (std::vector<mw::GameObject*>* pair : {&game->st07_strage_open, &game->st07_book_open}) {
      (*pair)[0]->SetActive(false);
      (*pair)[1]->AddComponent<mw::BoxCollider>()->SetEnabled(false);
    }
    game->st07_key = game->st07_strage_open[0]->AddChild("St07_Key");
    game->st07_book = game->st07_strage_open[0]->AddChild("St07_Book");
    game->st07_input_obj_01 = objects->AddChild("St07_Input_01");
    game->st07_input_obj_02 = objects->AddChild("St07_Input_02");
    town = objects->AddChild("MoveTown");
    church = objects->AddChild("MoveChurch");
    town->SetActive(false);
    church->SetActive(false);
    stage.screen->move_town = town;
    stage.screen->move_church = church;

    stage.Frames(1);
    stage.RunUntil(3.6);  // the common opening: 1 s, fade 2 s, toolbars 0.5 s
  }
  bool HintShown() const { return game->st07_hint->GetComponent<mw::Sprite>()->enabled(); }
  bool StorageOpen() const { return stage.Active(game->st07_strage_open[0]); }
  // The storage's dial is solved and its open doors are in front.
  void OpenStorage() {
    game->UpscreenShow("St07_Storage", "upscreen");
    game->InputClear(1);
    Wait(1.05);
    Back();
  }

  mw::GameObject* town = nullptr;
  mw::GameObject* church = nullptr;
};

TEST_F(Manager07Test, OpeningShowsTheIntroAndItsFirstBackBothWaysOut) {
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Intro 0");
  Back();
  EXPECT_TRUE(game->intro_flg);
  EXPECT_TRUE(town->activeSelf());
  EXPECT_TRUE(church->activeSelf());
  EXPECT_EQ(stage.up_screen->now_up, "");
}

TEST_F(Manager07Test, LampShowsTheMemosNumbersOnlyWithTheMemoAndOnlyUntilTheNextBack) {
  Back();
  // nothing in hand, then the flyer: the lamp's light is just the lamp
  for (const char* held : {"", "item_flyer_02"}) {
    if (*held) Hold(held);
    game->Tap("St07_HintMemo");
    EXPECT_EQ(Text(), "Common_02 10") << held;
    EXPECT_FALSE(HintShown()) << held;
    EXPECT_EQ(stage.Count("st_paper_01"), 0) << held;
    Back();
  }

  Hold("item_memo_01");
  for (int lay = 1; lay <= 2; ++lay) {
    game->Tap("St07_HintMemo");
    EXPECT_EQ(stage.Count("st_paper_01"), lay);
    EXPECT_TRUE(HintShown()) << "lay " << lay;
    EXPECT_FALSE(ColliderOn(game->st07_hint)) << "lay " << lay;
    EXPECT_EQ(Text(), "Stage 2");
    EXPECT_EQ(stage.item->box_state[1], "item_memo_01");  // the memo stays in the box
    Back();
    EXPECT_FALSE(HintShown()) << "lay " << lay;
    EXPECT_TRUE(ColliderOn(game->st07_hint)) << "lay " << lay;
  }
}

// Which of the storage's two things is taken first.
struct TakeOrder {
  const char* first;
  const char* second;
  const char* first_item;
};

class Manager07StorageTest : public Manager07Test, public ::testing::WithParamInterface<TakeOrder> {};

TEST_P(Manager07StorageTest, OnlyTheFirstTakeFromTheStorageBringsItBackOpen) {
  const TakeOrder& order = GetParam();
  Back();
  OpenStorage();
  game->UpscreenShow("St07_Storage", "upscreen");
  game->Tap("St07_Storage_Close");
  ASSERT_TRUE(StorageOpen());

  game->Tap(order.first);
  EXPECT_EQ(stage.item->box_state[0], order.first_item);
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{order.first_item});
  Back();
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"St07_Storage"});
  EXPECT_TRUE(StorageOpen());

  game->Tap(order.second);
  Back();
  EXPECT_EQ(stage.up_screen->now_up, "");
  EXPECT_FALSE(StorageOpen());  // shut by the back, silently like the furniture
  EXPECT_FALSE(stage.Active(game->st07_key));
  EXPECT_FALSE(stage.Active(game->st07_book));
}

INSTANTIATE_TEST_SUITE_P(Orders, Manager07StorageTest,
                         ::testing::Values(TakeOrder{"St07_Key", "St07_Book", "item_key_03"},
                                           TakeOrder{"St07_Book", "St07_Key", "item_book_01"}),
                         [](const ::testing::TestParamInfo<TakeOrder>& info) {
                           return std::string(info.param.first) + "First";
                         });

TEST_F(Manager07Test, EachDialLockOpensItsDoorAfterTheUnlockSound) {
  Back();
  struct Case {
    int panel;
    const char* sound;
    std::vector<mw::GameObject*>* pair;
    bool panel_stays;
    std::vector<std::string> upscreens;
  } cases[] = {
      {1, "st_unlock_01", &game->st07_strage_open, true, {"St07_Storage"}},
      {2, "st_unlock_02", &game->st07_book_open, false, {"item_book_01"}},
  };
  for (Case& c : cases) {
    mw::GameObject* panel = c.panel == 1 ? game->st07_input_obj_01 : game->st07_input_obj_02;
    mw::GameObject* closed = (*c.pair)[1];
    game->UpscreenShow(c.panel == 1 ? "St07_Storage" : "item_book_01", "item");
    const int opens = stage.Count("st_open_01");
    game->InputClear(c.panel);
    EXPECT_EQ(stage.Count(c.sound), 1) << c.panel;
    EXPECT_FALSE(stage.tool->top.obj->activeSelf()) << c.panel;  // event mode while the lock clicks
    EXPECT_FALSE(ColliderOn(closed)) << c.panel;
    Wait(1.05);
    EXPECT_TRUE(stage.tool->top.obj->activeSelf()) << c.panel;
    EXPECT_EQ(stage.up_screen->up_data, c.upscreens) << c.panel;
    EXPECT_EQ(Text(), "Common_01 2") << c.panel;
    EXPECT_TRUE(ColliderOn(closed)) << c.panel;
    EXPECT_EQ(panel->activeSelf(), c.panel_stays) << c.panel;
    // the storage is shown open by the unlock itself, with its door's sound; the book waits for a tap
    EXPECT_EQ(stage.Active((*c.pair)[0]), c.panel == 1) << c.panel;
    EXPECT_EQ(stage.Count("st_open_01") - opens, c.panel == 1 ? 1 : 0) << c.panel;
    Back();
    EXPECT_FALSE(stage.Active((*c.pair)[0])) << c.panel;
    EXPECT_EQ(stage.Count("st_open_01") - opens, c.panel == 1 ? 1 : 0) << c.panel;  // shut silently
  }

  // the open book shuts at a tap on it, and opens again at a tap on its cover
  game->Tap("Up_Book_Close");
  EXPECT_TRUE(stage.Active(game->st07_book_open[0]));
  EXPECT_FALSE(stage.Active(game->st07_book_open[1]));
  game->Tap("Up_Book_Open");
  EXPECT_FALSE(stage.Active(game->st07_book_open[0]));
  EXPECT_TRUE(stage.Active(game->st07_book_open[1]));
}

TEST_F(Manager07Test, ChurchPadlockOnlyTakesTheKeyThenTheStageMovesIn) {
  Back();
  Hold("item_memo_01");
  game->UpscreenShow("Sc03_Lock", "upscreen");
  game->Tap("St07_DoorLock");
  EXPECT_EQ(Text(), "Common_01 0");
  EXPECT_FALSE(stage.screen->church_lock);
  EXPECT_EQ(stage.Count("st_unlock_01"), 0);
  Back();

  Hold("item_key_03");
  game->UpscreenShow("Sc03_Lock", "upscreen");
  game->Tap("St07_DoorLock");
  EXPECT_TRUE(stage.screen->church_lock);
  EXPECT_EQ(stage.Count("st_unlock_01"), 1);
  EXPECT_EQ(stage.item->box_state[1], "none");  // the key stays in the lock
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  Wait(1.05);
  EXPECT_EQ(stage.screen->now_screen, 6);
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"TextShow"});
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_TRUE(stage.tool->top.obj->activeSelf());
}

TEST_F(Manager07Test, MaskStartsTheTwoClearStepsOneBackEachThenTheStageClear) {
  Back();
  game->Tap("St07_Mask");
  EXPECT_FALSE(stage.Active(game->st07_mask));
  EXPECT_EQ(stage.item->box_state[0], "item_mask_01");
  EXPECT_EQ(Text(), "Item 8");
  EXPECT_EQ(game->clear_event_flg, 1);

  // step one: the cover fades out and in over the church, then the Priest's text
  Back();
  EXPECT_EQ(game->clear_event_flg, 2);
  EXPECT_TRUE(game->ads_limiter);
  EXPECT_FALSE(stage.tool->bottom.obj->activeSelf());
  Wait(2.9);
  EXPECT_EQ(Text(), "");
  Wait(0.2);
  EXPECT_EQ(stage.screen->now_screen, 6);
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_TRUE(stage.tool->bottom.obj->activeSelf());
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  EXPECT_FALSE(game->clear_flg);

  // step two: the long shimmer with the toolbars away, then the event music and the voice
  Back();
  EXPECT_EQ(game->clear_event_flg, 3);
  const rig::Played* shine = stage.First("st_shine_02");
  ASSERT_NE(shine, nullptr);
  Wait(5.9);
  EXPECT_FALSE(stage.tool->bottom.obj->activeSelf());
  EXPECT_FALSE(game->clear_flg);
  Wait(0.2);
  EXPECT_EQ(stage.player->CurrentMusic(), "bgm_event");
  EXPECT_NEAR(stage.First("bgm_event")->time - shine->time, 6.0, 0.05);
  EXPECT_EQ(Text(), "Clear 6");
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"TextUp"});
  EXPECT_TRUE(game->clear_flg);

  // the back after it: the common stage clear, and no clear step again
  Back();
  Wait(1.1);
  EXPECT_EQ(stage.Count("stage_clear"), 1);
  EXPECT_EQ(stage.Count("st_shine_02"), 1);
  EXPECT_EQ(game->clear_event_flg, 3);
}

TEST_F(Manager07Test, BgmStopFadesTheMusicOnlyForTheEntryNowBeginning) {
  Back();
  struct Case {
    const char* word;
    bool completed;  // the tap only finished the entry
    std::string music;
  } cases[] = {
      {"bgm_stop", true, "bgm_stage"},
      {"bell", false, "bgm_stage"},
      {"bgm_stop", false, ""},
  };
  for (const Case& c : cases) {
    stage.player->PlayMusic("bgm_stage");
    stage.Frames(1);
    Trigger(c.word, c.completed);
    Wait(0.6);  // past the half-second fade
    EXPECT_EQ(stage.player->CurrentMusic(), c.music) << c.word << (c.completed ? " completed" : "");
  }
}

}  // namespace
