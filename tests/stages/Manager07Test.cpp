// Stage 7's puzzle chain on its real scene: the memo's numbers in the lamp's light until the next back,
// the storage brought back only after the first take from it, the key inside the book, the two dial
// locks, the church door's padlock, and the mask's two clear steps, one back each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScreenManager.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "stages/Manager07.h"
#include "tests/stages/SceneStageTest.h"

namespace {

class Manager07Test : public stage_test::SceneStageTest<Manager07> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    OpenStage(7);
    RunFor(3.6);  // the common opening: 1 s, fade 2 s, toolbars 0.5 s
  }
  static bool ColliderOn(mw::GameObject* o) { return o->GetComponent<mw::Collider>()->enabled(); }
  static bool Shown(mw::GameObject* o) { return o && o->activeInHierarchy(); }
  bool HintShown() const { return game->st07_hint->GetComponent<mw::Sprite>()->enabled(); }
  bool StorageOpen() const { return game->st07_strage_open[0]->activeSelf(); }

  void Move(int location) {
    game->LocationMove(std::to_string(location));
    Frames(1);
  }
  // Each window of a dial stepped `code[i]` times from 0.
  void Dial(const std::string& prefix, const std::string& code) {
    for (size_t i = 0; i < code.size(); ++i)
      for (int n = 0; n < code[i] - '0'; ++n) Tap(prefix + std::to_string(i));
  }
  // The storage in the main room, its dial set to the lamp's numbers; then its doors shut again.
  void OpenStorage() {
    Move(0);
    Tap("House/Screen/Location0/St07_Storage");
    UntilTyped();
    Dial("St07_Dial_", "3614");
    RunFor(1.05);
    Back();
  }
};

TEST_F(Manager07Test, OpeningShowsTheIntroAndItsFirstBackBothWaysOut) {
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Intro 0");
  EXPECT_FALSE(game->screen->move_town->activeSelf());
  Back();
  EXPECT_TRUE(game->intro_flg);
  EXPECT_TRUE(game->screen->move_town->activeSelf());
  EXPECT_TRUE(game->screen->move_church->activeSelf());
  EXPECT_EQ(Upscreen(), "");
}

TEST_F(Manager07Test, LampShowsTheMemosNumbersOnlyWithTheMemoAndOnlyUntilTheNextBack) {
  Back();
  Move(3);
  // nothing in hand, then the flyer: the lamp's light is just the lamp
  for (const char* held : {"", "item_flyer_02"}) {
    if (*held) {
      Tap("St07_Flyer");
      Back();
    }
    Tap("St07_HintMemo");
    EXPECT_EQ(Text(), "Common_02 10") << held;
    EXPECT_FALSE(HintShown()) << held;
    EXPECT_EQ(Count("st_paper_01"), 0) << held;
    Back();
  }

  Move(0);
  game->Sc00_ShoeBox_Open_01(GameManager::kOpen, GameManager::kSilent);
  Frames(1);
  Tap("St07_Memo");
  Back();
  Move(3);
  for (int lay = 1; lay <= 2; ++lay) {
    Tap("St07_HintMemo");
    EXPECT_EQ(Count("st_paper_01"), lay);
    EXPECT_TRUE(HintShown()) << "lay " << lay;
    EXPECT_FALSE(ColliderOn(game->st07_hint)) << "lay " << lay;
    EXPECT_EQ(Text(), "Stage 2");
    EXPECT_EQ(game->item->box_state[1], "item_memo_01");  // the memo stays in the box
    Back();
    EXPECT_FALSE(HintShown()) << "lay " << lay;
    EXPECT_TRUE(ColliderOn(game->st07_hint)) << "lay " << lay;
  }
}

// The storage holds the family book, and the church key lies in the book's pages behind its clasp: the
// book's take brings the storage back open at the next back, the key's take from the book does not.
TEST_F(Manager07Test, OnlyTheFirstTakeBringsTheStorageBackOpenAndTheKeyWaitsInTheBook) {
  Back();
  OpenStorage();
  game->UpscreenShow("St07_Storage", "upscreen");
  Frames(1);
  Tap("St07_Storage_Close");
  ASSERT_TRUE(StorageOpen());
  EXPECT_FALSE(Shown(game->st07_key));  // not in the cupboard

  Tap("St07_Book");
  EXPECT_EQ(game->item->box_state[0], "item_book_01");
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_book_01"});
  EXPECT_FALSE(Shown(game->st07_key));  // the clasp still shuts the book
  UntilTyped();
  Dial("St07_Clasp_", "123");
  RunFor(1.05);
  UntilTyped();
  Tap("Up_Book_Close");
  ASSERT_TRUE(Shown(game->st07_key));
  Tap("St07_Key");
  // the emptied book leaves the box, and the key takes its slot
  EXPECT_EQ(game->item->box_state[0], "item_key_03");
  EXPECT_EQ(game->item->box_state[1], "none");
  Back();
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"St07_Storage"});
  EXPECT_TRUE(StorageOpen());

  Back();
  EXPECT_EQ(Upscreen(), "");
  EXPECT_FALSE(StorageOpen());  // shut by the back, silently like the furniture
  EXPECT_FALSE(game->st07_key->activeSelf());
  EXPECT_FALSE(game->st07_book->activeSelf());
}

// Taken first by whatever way, the key brings the storage back as the book does.
TEST_F(Manager07Test, TheKeyTakenFirstAlsoBringsTheStorageBackOpen) {
  Back();
  OpenStorage();
  game->UpscreenShow("St07_Storage", "upscreen");
  Frames(1);
  Tap("St07_Storage_Close");
  game->GetKey();
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_key_03"});
  Back();
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"St07_Storage"});
  Tap("St07_Book");
  Back();
  EXPECT_EQ(Upscreen(), "");
}

TEST_F(Manager07Test, EachDialLockOpensItsDoorAfterTheUnlockSound) {
  Back();
  Hold("item_book_01");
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
    SCOPED_TRACE(c.panel);
    mw::GameObject* panel = c.panel == 1 ? game->st07_input_obj_01 : game->st07_input_obj_02;
    mw::GameObject* closed = (*c.pair)[1];
    game->UpscreenClose();
    game->UpscreenShow(c.panel == 1 ? "St07_Storage" : "item_book_01", "item");
    Frames(1);
    const int opens = Count("st_open_01");
    EXPECT_FALSE(ColliderOn(closed));
    // the lamp's numbers on the storage, the clasps' bat moon rose star on the book
    if (c.panel == 1) {
      Dial("St07_Dial_", "361");
      EXPECT_EQ(Count(c.sound), 0);
      Tap("St07_Dial_3");
      Dial("St07_Dial_", "0003");
    } else {
      Dial("St07_Clasp_", "12");
      EXPECT_EQ(Count(c.sound), 0);
      Dial("St07_Clasp_", "003");
    }
    EXPECT_EQ(Count(c.sound), 1);
    EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());  // event mode while the lock clicks
    EXPECT_FALSE(ColliderOn(closed));
    RunFor(1.05);
    EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());
    EXPECT_EQ(game->up_screen->up_data, c.upscreens);
    EXPECT_EQ(Text(), c.panel == 1 ? "Common_01 6" : "Common_01 2");  // the cupboard's words, the clasp's
    EXPECT_TRUE(ColliderOn(closed));
    EXPECT_EQ(panel->activeSelf(), c.panel_stays);
    // the storage is shown open by the unlock itself, with its door's sound; the book waits for a tap
    EXPECT_EQ((*c.pair)[0]->activeSelf(), c.panel == 1);
    EXPECT_EQ(Count("st_open_01") - opens, c.panel == 1 ? 1 : 0);
    Back();
    EXPECT_FALSE((*c.pair)[0]->activeSelf());
    EXPECT_EQ(Count("st_open_01") - opens, c.panel == 1 ? 1 : 0);  // shut silently
  }

  // the open book shuts at a tap on it, and opens again at a tap on its cover
  game->UpscreenShow("item_book_01", "item");
  Frames(1);
  Tap("Up_Book_Close");
  EXPECT_TRUE(game->st07_book_open[0]->activeSelf());
  EXPECT_FALSE(game->st07_book_open[1]->activeSelf());
  Tap("Up_Book_Open");
  EXPECT_FALSE(game->st07_book_open[0]->activeSelf());
  EXPECT_TRUE(game->st07_book_open[1]->activeSelf());
}

TEST_F(Manager07Test, ChurchPadlockOnlyTakesTheKeyThenTheStageMovesIn) {
  Back();
  Hold("item_memo_01");
  game->UpscreenShow("Sc03_Lock", "upscreen");
  Frames(1);
  Tap("St07_DoorLock");
  EXPECT_EQ(Text(), "Common_01 0");
  EXPECT_FALSE(game->screen->church_lock);
  EXPECT_EQ(Count("st_unlock_01"), 0);
  Back();

  Hold("item_key_03");
  game->UpscreenShow("Sc03_Lock", "upscreen");
  Frames(1);
  Tap("St07_DoorLock");
  EXPECT_TRUE(game->screen->church_lock);
  EXPECT_EQ(Count("st_unlock_01"), 1);
  EXPECT_EQ(game->item->box_state[1], "none");  // the key stays in the lock
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  RunFor(1.05);
  EXPECT_EQ(game->screen->now_screen, 6);
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"TextShow"});
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());
}

TEST_F(Manager07Test, MaskStartsTheTwoClearStepsOneBackEachThenTheStageClear) {
  Back();
  Move(6);
  Tap("St07_Mask");
  EXPECT_FALSE(game->st07_mask->activeSelf());
  EXPECT_EQ(game->item->box_state[0], "item_mask_01");
  EXPECT_EQ(Text(), "Item 8");
  EXPECT_EQ(game->clear_event_flg, 1);

  // step one: the cover fades out and in over the church, then the Priest's text
  Back();
  EXPECT_EQ(game->clear_event_flg, 2);
  EXPECT_TRUE(game->ads_limiter);
  EXPECT_FALSE(game->ui->tool->bottom.obj->activeSelf());
  RunFor(2.8);
  EXPECT_EQ(Text(), "");
  RunFor(0.2);
  EXPECT_EQ(game->screen->now_screen, 6);
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_TRUE(game->ui->tool->bottom.obj->activeSelf());
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  EXPECT_FALSE(game->clear_flg);

  // step two: the long shimmer with the toolbars away, then the event music and the voice
  Back();
  EXPECT_EQ(game->clear_event_flg, 3);
  const menu_rig::Played* shine = First("st_shine_02");
  ASSERT_NE(shine, nullptr);
  const double shine_time = shine->time;
  RunFor(5.8);
  EXPECT_FALSE(game->ui->tool->bottom.obj->activeSelf());
  EXPECT_FALSE(game->clear_flg);
  RunFor(0.2);
  EXPECT_EQ(audio().CurrentMusic(), "bgm_event");
  ASSERT_NE(First("bgm_event"), nullptr);
  EXPECT_NEAR(First("bgm_event")->time - shine_time, 6.0, 0.05);
  EXPECT_EQ(Text(), "Clear 6");
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"TextUp"});
  EXPECT_TRUE(game->clear_flg);

  // the back after it: the common stage clear, and no clear step again
  Back();
  RunFor(1.1);
  EXPECT_EQ(Count("stage_clear"), 2);  // started by the clear and by its panel at the same moment
  EXPECT_EQ(Count("st_shine_02"), 1);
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
    audio().PlayMusic("bgm_stage");
    Frames(1);
    Trigger(c.word, c.completed);
    RunFor(0.6);  // past the half-second fade
    EXPECT_EQ(audio().CurrentMusic(), c.music) << c.word << (c.completed ? " completed" : "");
  }
}

}  // namespace
