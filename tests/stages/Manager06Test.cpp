// Stage 6's puzzle chain on its real scene: the bulb's event after the toolbox, the outfit board and its
// second chance, the photo on arriving at the studio (and never over the studio's greeting), the
// grandfather's portrait, and the portraits that re-dress the hero and nobody else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScreenManager.h"
#include "platform/input/Collider.h"
#include "stages/Manager06.h"
#include "stages/St06_Input_02.h"
#include "tests/stages/SceneStageTest.h"
#include "ui/UI_Character.h"

namespace {

// The stage's progress flags, read from the script the scene made.
struct Progress : Manager06 {
  static int32_t Picture(const Manager06& m) { return m.*(&Progress::picture_flg); }
  static int32_t Choice(const Manager06& m) { return m.*(&Progress::choice_cloth); }
  static int32_t Watch(const Manager06& m) { return m.*(&Progress::watch_picture); }
};

bool IsHero(SelectCharacter tag) {
  return tag == SelectCharacter::Morwick || tag == SelectCharacter::Morwick_01 ||
         tag == SelectCharacter::Morwick_02 || tag == SelectCharacter::Morwick_03 ||
         tag == SelectCharacter::Morwick_04;
}

class Manager06Test : public stage_test::SceneStageTest<Manager06> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    OpenStage(6);
    RunFor(4.0);  // the common opening: 1 s, fade 2 s, toolbars 0.5 s, then the intro
    board = game->st06_input_02;
    ASSERT_NE(board, nullptr);
    original = game->ui->chara->setting;
  }
  static bool ColliderOn(mw::GameObject* o) { return o->GetComponent<mw::Collider>()->enabled(); }
  int Picture() const { return Progress::Picture(*game); }
  int Choice() const { return Progress::Choice(*game); }
  int Watch() const { return Progress::Watch(*game); }

  void Move(int location) {
    game->LocationMove(std::to_string(location));
    Frames(1);
  }
  // A finger on `name`, and the moment its press takes.
  void Press(const std::string& name) {
    Tap(name);
    RunFor(0.2);
  }
  // The studio's greeting on the first visit, read and closed.
  void GreetedAtTheStudio() {
    Move(5);
    RunFor(1.1);
    Back();
  }
  // The toolbox's switch lock in the studio: the lamps to 3 1 2 1, and the lid opened.
  void OpenToolbox() {
    Move(5);
    Tap("House/Screen/Location5/Sc05_Toolbox_Close/Sc05_Toolbox");
    for (int lamp : {0, 0, 0, 1, 2, 2, 3}) Press("St06_Lamp_" + std::to_string(lamp));
    RunFor(1.05);
    Back();
    Tap("House/Screen/Location5/Sc05_Toolbox_Close");
  }
  // Closes the intro, is greeted, takes the bulb from the toolbox, reads its event and opens the board.
  void ToTheBoard() {
    Back();
    GreetedAtTheStudio();
    OpenToolbox();
    Tap("St06_Bulb");
    Back();  // the bulb's close-up, then its event
    Back();
    Move(4);
    Tap("St06_InputShow");
  }
  // The board stepped from where it stands to `code` ("11", "22" ...), then its "try it on" button.
  void TryOn(const std::string& code) {
    UntilTyped();
    const char* pieces[] = {"St06_Top", "St06_Bottom"};
    for (size_t i = 0; i < code.size(); ++i)
      for (int n = (code[i] - '0' - board->input_num[i] + 3) % 3; n > 0; --n) Press(pieces[i]);
    Tap("St06_Ok");
    RunFor(0.15);
  }
  St06_Input_02* board = nullptr;
  std::vector<UI_Character::Character> original;
};

TEST_F(Manager06Test, PortraitsReDressTheHeroAndNobodyElse) {
  ASSERT_GT(original.size(), 5u);
  // What every table entry shows: the hero's entries the given pictures, everybody else unchanged.
  auto expect_dressed = [&](const std::string& plain, const std::string& happy, const char* when) {
    const std::vector<UI_Character::Character>& setting = game->ui->chara->setting;
    ASSERT_EQ(setting.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) {
      const UI_Character::Character& now = setting[i];
      EXPECT_EQ(now.tag, original[i].tag);
      EXPECT_EQ(now.name, original[i].name);
      std::string want = original[i].sprite;
      if (IsHero(now.tag)) want = "char_morwick_" + (now.tag == SelectCharacter::Morwick_01 ? happy : plain);
      EXPECT_EQ(now.sprite, want) << when << ": entry " << i << " (" << now.name << ")";
    }
  };

  ToTheBoard();
  expect_dressed("choose", "choose_01", "choosing");
  // left without a choice, he is back in his own clothes
  Back();
  for (size_t i = 0; i < original.size(); ++i)
    EXPECT_EQ(game->ui->chara->setting[i].sprite, original[i].sprite);
  Tap("St06_InputShow");
  TryOn("22");
  expect_dressed("glitter", "glitter", "glitter suit");
  RunFor(2.1);
  Back();
  Move(5);  // the glitter photo
  RunFor(1.1);
  EXPECT_EQ(Text(), "Event_03 0");
  Back();
  Move(4);
  Tap("St06_InputShow");
  expect_dressed("choose", "choose_01", "choosing again");
  Back();  // left again: back in the glitter suit, not in his own clothes
  expect_dressed("glitter", "glitter", "left the board again");
  Tap("St06_InputShow");
  TryOn("11");
  expect_dressed("suit", "suit", "black suit");
}

// In the game the board only shows after the bulb, which lies in the studio, so the greeting has always
// been read by then. The script still holds an outfit chosen before the first visit back until the
// greeting is read; the board is shown by hand here to reach that.
TEST_F(Manager06Test, OutfitChosenBeforeTheFirstVisitWaitsForTheGreeting) {
  Back();
  game->st06_inputshow->SetActive(true);
  Move(4);
  Tap("St06_InputShow");
  TryOn("11");
  RunFor(2.1);
  EXPECT_EQ(Text(), "Stage 4");
  Back();

  Move(5);
  RunFor(1.1);
  EXPECT_EQ(Count("st_bell_01"), 1);
  EXPECT_EQ(Text(), "Event_01 0");
  EXPECT_EQ(Picture(), 3);
  // the photo holds back however long the greeting is read
  RunFor(3);
  EXPECT_EQ(Text().rfind("Event_01", 0), 0u) << Text();
  EXPECT_FALSE(game->clear_flg);
  EXPECT_FALSE(game->ads_limiter);

  Back();  // the greeting read: now the photo
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  RunFor(1.1);
  EXPECT_EQ(Upscreen(), "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_TRUE(game->clear_flg);
  EXPECT_TRUE(game->ads_limiter);

  Back();  // through the clear text, then the common stage clear
  RunFor(1.1);
  EXPECT_EQ(Count("stage_clear"), 2);  // started by the clear and by its panel at the same moment
}

TEST_F(Manager06Test, ArrivingBeforeAnyOutfitOnlyGreetsAndOnlyOnce) {
  Back();
  Move(5);
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());  // the bell rings in event mode
  RunFor(1.1);
  EXPECT_EQ(Text(), "Event_01 0");
  EXPECT_EQ(Upscreen(), "TextUp");
  Back();
  Move(3);
  Move(5);
  RunFor(2);
  EXPECT_EQ(Count("st_bell_01"), 1);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Upscreen(), "");
  EXPECT_FALSE(game->clear_flg);
}

TEST_F(Manager06Test, GlitterPhotoSendsBackOnceAndTheSuitIsTheOnlyWayOut) {
  ToTheBoard();
  Back();  // not yet: first the grandfather's portrait
  Move(0);
  Tap("Sc00_Portrait");  // between the bulb's event and the glitter photo it has its words
  EXPECT_EQ(Text(), "Stage 6");
  Back();
  Move(4);
  Tap("St06_InputShow");
  TryOn("12");  // no outfit: the board keeps its states
  EXPECT_EQ(Text(), "Stage 2");
  EXPECT_EQ(board->EnteredCode(), "12");
  EXPECT_EQ(Choice(), 1);
  TryOn("22");
  EXPECT_EQ(Choice(), 2);
  EXPECT_EQ(Count("st_equip_01"), 1);
  EXPECT_FALSE(game->st06_cloth_obj[2]->activeSelf());
  EXPECT_FALSE(game->st06_cloth_obj[3]->activeSelf());
  EXPECT_TRUE(game->st06_cloth_obj[0]->activeSelf());
  RunFor(2.1);
  EXPECT_EQ(Text(), "Stage 4");
  EXPECT_FALSE(game->st06_input_obj_02->activeSelf());
  EXPECT_FALSE(game->st06_inputshow->activeSelf());
  EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());
  Back();

  Move(3);
  Move(5);  // the comic photo, and the rack once more
  EXPECT_EQ(Picture(), 0);
  RunFor(1.1);
  EXPECT_EQ(Text(), "Event_03 0");
  EXPECT_EQ(Watch(), 2);
  EXPECT_TRUE(game->st06_inputshow->activeSelf());
  EXPECT_TRUE(game->st06_cloth_obj[2]->activeSelf());
  EXPECT_EQ(board->EnteredCode(), "00");
  EXPECT_TRUE(ColliderOn(board->input_objs[0]));
  Back();
  Move(0);
  Tap("Sc00_Portrait");  // after the glitter photo the portrait is quiet again
  EXPECT_EQ(Text(), "");

  Move(4);
  Tap("St06_InputShow");
  TryOn("22");  // the glitter suit is no longer on offer
  EXPECT_EQ(Text(), "Stage 2");
  EXPECT_EQ(Count("st_equip_01"), 1);
  TryOn("11");
  RunFor(2.1);
  Back();
  Move(3);
  Move(5);
  RunFor(1.1);
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_EQ(Picture(), 3);
}

TEST_F(Manager06Test, BulbTakenAsAnItemRunsItsEventOnTheNextBack) {
  Back();
  GreetedAtTheStudio();
  EXPECT_EQ(Watch(), 0);
  OpenToolbox();
  Tap("St06_Bulb");
  EXPECT_FALSE(game->st06_parts->activeSelf());
  EXPECT_EQ(game->item->item_state, "item_parts_01_use");
  EXPECT_EQ(Text(), "Item 2");
  EXPECT_FALSE(game->st06_inputshow->activeSelf());
  Back();
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"item_parts_01"});
  EXPECT_EQ(Text(), "Event_02 0");
  EXPECT_TRUE(game->st06_inputshow->activeSelf());
  EXPECT_EQ(Watch(), 1);
  Back();  // only once
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Upscreen(), "");
}

TEST_F(Manager06Test, ToolboxLockOpensItsLidAfterTheUnlockSound) {
  Back();
  GreetedAtTheStudio();
  mw::Collider* lid = game->up_screen->sc05_toolbox_open[1]->GetComponent<mw::Collider>();
  EXPECT_FALSE(lid->enabled());
  Tap("House/Screen/Location5/Sc05_Toolbox_Close/Sc05_Toolbox");
  EXPECT_EQ(Upscreen(), "Sc05_Toolbox");
  for (int lamp : {0, 0, 0, 1, 2, 2}) Press("St06_Lamp_" + std::to_string(lamp));
  EXPECT_EQ(Count("st_unlock_02"), 0);
  Tap("St06_Lamp_3");
  EXPECT_EQ(Count("st_unlock_02"), 1);
  EXPECT_FALSE(game->ui->tool->top.obj->activeSelf());
  EXPECT_FALSE(lid->enabled());
  RunFor(1.05);
  EXPECT_EQ(game->up_screen->up_data, std::vector<std::string>{"Sc05_Toolbox"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st06_input_obj_01->activeSelf());
  EXPECT_TRUE(lid->enabled());
  EXPECT_TRUE(game->ui->tool->top.obj->activeSelf());
}

TEST_F(Manager06Test, TriggerWordsOfTheEntryNowBeginning) {
  Back();
  mw::AudioItemPlayer& player = audio();
  game->UpscreenShow("item_parts_01", "upscreen");
  Trigger("change_screen");
  EXPECT_EQ(Upscreen(), "TextUp");

  player.PlayMusic("bgm_stage");
  player.Play("bgm_rain");
  Frames(1);
  Trigger("shutter");
  EXPECT_EQ(player.CurrentMusic(), "");
  EXPECT_FALSE(player.IsPlaying("bgm_rain"));
  EXPECT_TRUE(game->st06_flash->activeSelf());
  EXPECT_EQ(Count("st_shutter_01"), 1);

  Trigger("bgm_event");
  EXPECT_EQ(player.CurrentMusic(), "bgm_event");

  // the word of an entry merely completed is not acted on
  Trigger("shutter", true);
  EXPECT_EQ(Count("st_shutter_01"), 1);
}

}  // namespace
