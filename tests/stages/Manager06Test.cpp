// Stage 6's puzzle chain on the small stage rig: the bulb's event by either way, the outfit board and its
// second chance, the photo on arriving at the studio (and never over the studio's greeting), the
// grandfather's portrait, and the portraits that re-dress the hero and nobody else.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

#include "gimmicks/SpriteController.h"
#include "platform/input/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "stages/Manager06.h"
#include "stages/St06_Input_02.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"
#include "ui/UI_Character.h"
#include "ui/UI_Text.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

// Stage 6 with a finger; the flags are read through the subclass.
class Stage6 : public stage_test::Finger<Manager06> {
 public:
  int picture() const { return picture_flg; }
  int choice() const { return choice_cloth; }
  int watch() const { return watch_picture; }
};

// The game's own portrait table, as the stage UI loads it.
std::vector<UI_Character::Character> PortraitTable() {
  std::vector<UI_Character::Character> table;
  for (const YAML::Node& n : YAML::LoadFile(std::string(MW_DATA_DIR) + "/text/portraits.yaml")) {
    UI_Character::Character c;
    c.name = n["name"].as<std::string>();
    c.sprite = n["sprite"].as<std::string>();
    EXPECT_TRUE(FromString(n["tag"].as<std::string>(), c.tag)) << c.name;
    table.push_back(c);
  }
  return table;
}

class Manager06Test : public stage_test::StageScriptTest<Manager06, Stage6> {
 protected:
  void SetUp() override {
    game = stage.Build<Stage6>(6);
    stage.AddSounds(
        {"st_bell_01", "st_switch_03", "st_unlock_02", "st_equip_01", "st_shutter_01", "btn_tap"});
    stage.AddMusic("bgm_event");
    std::vector<TextParameter> stage_entries;
    for (int i = 0; i < 4; ++i) {
      stage_entries.push_back(Entry(SelectCharacter::Morwick, "stage " + std::to_string(2 * i)));
      stage_entries.push_back(End());
    }
    game->stage_text = {
        Event("Intro", {Entry(SelectCharacter::System, "rain"), End()}),
        Event("Event_01", {Entry(SelectCharacter::Photographer, "welcome"), End()}),
        Event("Event_02", {Entry(SelectCharacter::Photographer, "my bulb"), End()}),
        Event("Event_03", {Entry(SelectCharacter::Photographer, "shiny"), End()}),
        Event("Item", {Entry(SelectCharacter::Morwick, "bow tie"), End(),
                       Entry(SelectCharacter::Morwick, "bulb"), End()}),
        Event("Stage", stage_entries),
        Event("Common_01", {End(), End(), Entry(SelectCharacter::Servant, "open"), End()}),
        Event("Clear", {Entry(SelectCharacter::Photographer, "smile"), End()}),
    };
    stage.chara->setting = PortraitTable();
    original = stage.chara->setting;

    mw::GameObject* objects = stage.managers->AddChild("Stage6");
    game->st06_butterfly = objects->AddChild("St06_butterfly");
    game->st06_parts = objects->AddChild("St06_Bulb");
    for (int i = 0; i < 4; ++i)
      game->st06_cloth_obj.push_back(objects->AddChild("Cloth" + std::to_string(i)));
    game->st06_cloth_ui = {"suit", "glitter", "choose", "choose_happy"};
    game->st06_inputshow = objects->AddChild("St06_InputShow");
    game->st06_inputshow->SetActive(false);
    game->st06_flash = objects->AddChild("Flash");
    game->st06_flash->SetActive(false);
    game->st06_input_obj_01 = objects->AddChild("St06_Input_01");
    stage.up_screen->sc05_toolbox_open[1]->AddComponent<mw::BoxCollider>()->SetEnabled(false);

    // The outfit board as the scene wires it: two elements, the black suit "11", the glitter suit "22".
    game->st06_input_obj_02 = objects->AddChild("St06_Input_02");
    board = game->st06_input_obj_02->AddComponent<St06_Input_02>();
    board->mode = Gimmic_ToggleObject::Mode::Sprite;
    board->input_max = 3;
    board->answer_text_01 = "11";
    board->answer_text_02 = "22";
    board->clear.AddListener("InputClear", [this] { game->InputClear(2); });
    board->clear2.AddListener("InputClear", [this] { game->InputClear(3); });
    board->faild.AddListener("InputFaild", [this] { game->InputFaild(); });
    for (int i = 0; i < 2; ++i) {
      mw::GameObject* e = game->st06_input_obj_02->AddChild("Piece" + std::to_string(i));
      auto* pieces = e->AddComponent<SpriteController>();
      pieces->scene_sprite = e->AddComponent<mw::Sprite>();
      pieces->sprites = {"empty", "suit_piece", "glitter_piece"};
      e->AddComponent<mw::BoxCollider>();
      board->input_objs.push_back(e);
    }
    game->st06_input_ok = game->st06_input_obj_02->AddChild("St06_Ok");
    game->st06_input_ok->AddComponent<mw::Sprite>();
    game->st06_input_ok->AddComponent<mw::BoxCollider>();
    game->st06_input_02 = board;

    stage.Frames(1);  // the board starts while it is still shown
    game->st06_input_obj_02->SetActive(false);
    stage.RunUntil(4.0);  // the common opening: 1 s, fade 2 s, toolbars 0.5 s, then the intro
  }
  void Move(int location) {
    game->LocationMove(std::to_string(location));
    stage.Frames(1);
  }
  // The board set to `code` ("11", "22" ...) from state 0, then its "try it on" button.
  void TryOn(const std::string& code) {
    board->TenkeyReset();
    for (size_t i = 0; i < code.size(); ++i)
      for (int n = 0; n < code[i] - '0'; ++n) board->ToggleInput(static_cast<int>(i));
    game->InputAction();
    Wait(0.15);
  }
  // Closes the intro, finds the bulb by tapping it, closes its event and opens the board.
  void ToTheBoard() {
    Back();
    game->Tap("St06_Parts");
    Back();
    game->Tap("St06_InputShow");
  }
  St06_Input_02* board = nullptr;
  std::vector<UI_Character::Character> original;
};

bool IsHero(SelectCharacter tag) {
  return tag == SelectCharacter::Morwick || tag == SelectCharacter::Morwick_01 ||
         tag == SelectCharacter::Morwick_02 || tag == SelectCharacter::Morwick_03 ||
         tag == SelectCharacter::Morwick_04;
}

TEST_F(Manager06Test, PortraitsReDressTheHeroAndNobodyElse) {
  ASSERT_GT(original.size(), 5u);
  // What every table entry shows: the hero's entries the given pictures, everybody else unchanged.
  auto expect_dressed = [&](const std::string& plain, const std::string& happy, const char* when) {
    ASSERT_EQ(stage.chara->setting.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) {
      const UI_Character::Character& now = stage.chara->setting[i];
      EXPECT_EQ(now.tag, original[i].tag);
      EXPECT_EQ(now.name, original[i].name);
      std::string want = original[i].sprite;
      if (IsHero(now.tag)) want = now.tag == SelectCharacter::Morwick_01 ? happy : plain;
      EXPECT_EQ(now.sprite, want) << when << ": entry " << i << " (" << now.name << ")";
    }
  };

  ToTheBoard();
  expect_dressed("choose", "choose_happy", "choosing");
  // left without a choice, he is back in his own clothes
  Back();
  for (size_t i = 0; i < original.size(); ++i) EXPECT_EQ(stage.chara->setting[i].sprite, original[i].sprite);

  game->Tap("St06_InputShow");
  TryOn("22");
  expect_dressed("glitter", "glitter", "glitter suit");
  Wait(2.1);
  Move(5);  // the greeting first, then the glitter photo
  Wait(1.1);
  Back();
  Wait(1.1);
  EXPECT_EQ(Text(), "Event_03 0");
  game->Tap("St06_InputShow");
  expect_dressed("choose", "choose_happy", "choosing again");
  Back();  // left again: back in the glitter suit, not in his own clothes
  expect_dressed("glitter", "glitter", "left the board again");
  game->Tap("St06_InputShow");
  TryOn("11");
  expect_dressed("suit", "suit", "black suit");
}

TEST_F(Manager06Test, OutfitChosenBeforeTheFirstVisitWaitsForTheGreeting) {
  ToTheBoard();
  TryOn("11");
  Wait(2.1);
  EXPECT_EQ(Text(), "Stage 4");
  Back();

  Move(5);
  Wait(1.1);
  EXPECT_EQ(stage.Count("st_bell_01"), 1);
  EXPECT_EQ(Text(), "Event_01 0");
  EXPECT_EQ(game->picture(), 3);
  // the photo holds back however long the greeting is read
  Wait(3);
  EXPECT_EQ(Text(), "Event_01 0");
  EXPECT_FALSE(game->clear_flg);
  EXPECT_FALSE(game->ads_limiter);

  Back();  // the greeting read: now the photo
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  Wait(1.1);
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_TRUE(game->clear_flg);
  EXPECT_TRUE(game->ads_limiter);

  Back();  // the common stage clear, once
  Wait(1.1);
  EXPECT_EQ(stage.Count("stage_clear"), 1);
}

TEST_F(Manager06Test, ArrivingBeforeAnyOutfitOnlyGreetsAndOnlyOnce) {
  Back();
  Move(5);
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());  // the bell rings in event mode
  Wait(1.1);
  EXPECT_EQ(Text(), "Event_01 0");
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");
  Back();
  Move(3);
  Move(5);
  Wait(2);
  EXPECT_EQ(stage.Count("st_bell_01"), 1);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(stage.up_screen->now_up, "");
  EXPECT_FALSE(game->clear_flg);
}

TEST_F(Manager06Test, GlitterPhotoSendsBackOnceAndTheSuitIsTheOnlyWayOut) {
  Back();
  Move(5);
  Wait(1.1);
  Back();
  game->Tap("St06_Parts");
  Back();
  game->Tap("Sc00_Portrait");  // between the bulb's event and the glitter photo it has its words
  EXPECT_EQ(Text(), "Stage 6");
  Back();
  game->Tap("St06_InputShow");
  TryOn("12");  // no outfit: the board keeps its states
  EXPECT_EQ(Text(), "Stage 2");
  EXPECT_EQ(board->EnteredCode(), "12");
  EXPECT_EQ(game->choice(), 1);
  TryOn("22");
  EXPECT_EQ(game->choice(), 2);
  EXPECT_EQ(stage.Count("st_equip_01"), 1);
  EXPECT_FALSE(game->st06_cloth_obj[2]->activeSelf());
  EXPECT_FALSE(game->st06_cloth_obj[3]->activeSelf());
  EXPECT_TRUE(game->st06_cloth_obj[0]->activeSelf());
  Wait(2.1);
  EXPECT_EQ(Text(), "Stage 4");
  EXPECT_FALSE(game->st06_input_obj_02->activeSelf());
  EXPECT_FALSE(game->st06_inputshow->activeSelf());
  EXPECT_TRUE(stage.tool->top.obj->activeSelf());
  Back();

  Move(3);
  Move(5);  // the comic photo, and the rack once more
  EXPECT_EQ(game->picture(), 0);
  Wait(1.1);
  EXPECT_EQ(Text(), "Event_03 0");
  EXPECT_EQ(game->watch(), 2);
  EXPECT_TRUE(game->st06_inputshow->activeSelf());
  EXPECT_TRUE(game->st06_cloth_obj[2]->activeSelf());
  EXPECT_EQ(board->EnteredCode(), "00");
  EXPECT_TRUE(ColliderOn(board->input_objs[0]));
  Back();
  game->Tap("Sc00_Portrait");  // after the glitter photo the portrait is quiet again
  EXPECT_EQ(Text(), "");

  game->Tap("St06_InputShow");
  TryOn("22");  // the glitter suit is no longer on offer
  EXPECT_EQ(Text(), "Stage 2");
  EXPECT_EQ(stage.Count("st_equip_01"), 1);
  TryOn("11");
  Wait(2.1);
  Back();
  Move(3);
  Move(5);
  Wait(1.1);
  EXPECT_EQ(Text(), "Clear 0");
  EXPECT_EQ(game->picture(), 3);
}

TEST_F(Manager06Test, BulbTakenAsAnItemRunsItsEventOnTheNextBack) {
  Back();
  EXPECT_EQ(game->watch(), 0);
  game->Tap("Sc00_Portrait");  // before the bulb's event the portrait says nothing
  EXPECT_EQ(Text(), "");
  game->GetParts();
  EXPECT_FALSE(game->st06_parts->activeSelf());
  EXPECT_EQ(stage.item->item_state, "item_parts_01_use");
  EXPECT_EQ(Text(), "Item 2");
  EXPECT_FALSE(game->st06_inputshow->activeSelf());
  Back();
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_parts_01"});
  EXPECT_EQ(Text(), "Event_02 0");
  EXPECT_TRUE(game->st06_inputshow->activeSelf());
  EXPECT_EQ(game->watch(), 1);
  Back();  // only once
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(stage.up_screen->now_up, "");
}

TEST_F(Manager06Test, ToolboxLockOpensItsLidAfterTheUnlockSound) {
  Back();
  game->InputClear(1);
  EXPECT_EQ(stage.Count("st_unlock_02"), 1);
  EXPECT_FALSE(stage.tool->top.obj->activeSelf());
  mw::Collider* lid = stage.up_screen->sc05_toolbox_open[1]->GetComponent<mw::Collider>();
  EXPECT_FALSE(lid->enabled());
  Wait(1.05);
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"Sc05_Toolbox"});
  EXPECT_EQ(Text(), "Common_01 2");
  EXPECT_FALSE(game->st06_input_obj_01->activeSelf());
  EXPECT_TRUE(lid->enabled());
  EXPECT_TRUE(stage.tool->top.obj->activeSelf());
}

TEST_F(Manager06Test, TriggerWordsOfTheEntryNowBeginning) {
  Back();
  mw::AudioItemPlayer* audio = stage.player.get();
  game->UpscreenShow("item_parts_01", "upscreen");
  Trigger("change_screen");
  EXPECT_EQ(stage.up_screen->now_up, "TextUp");

  audio->PlayMusic("bgm_stage");
  audio->Play("bgm_rain");
  stage.Frames(1);
  Trigger("shutter");
  EXPECT_EQ(audio->CurrentMusic(), "");
  EXPECT_FALSE(audio->IsPlaying("bgm_rain"));
  EXPECT_TRUE(game->st06_flash->activeSelf());
  EXPECT_EQ(stage.Count("st_shutter_01"), 1);

  Trigger("bgm_event");
  EXPECT_EQ(audio->CurrentMusic(), "bgm_event");

  // the word of an entry merely completed is not acted on
  Trigger("shutter", true);
  EXPECT_EQ(stage.Count("st_shutter_01"), 1);
}

}  // namespace
