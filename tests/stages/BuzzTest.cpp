// The buzz: a wrong code a player entered on a code panel and an item in hand that does not fit what was
// tapped ask the device for one; self-checking steps, right codes, empty hands and the menu's switch off
// do not; with no device nothing is felt or logged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Buzz.h"
#include "platform/core/Log.h"
#include "platform/services/Haptics.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "stages/Gimmic_Keyboard.h"
#include "stages/Gimmic_Tenkey.h"
#include "stages/Gimmic_ToggleObject.h"
#include "stages/Manager01.h"
#include "tests/stages/PanelRig.h"
#include "tests/stages/StageScriptTest.h"
#include "ui/UI_Menu.h"

namespace {

struct Felt {
  float strength;
  int ms;
};

// A device that records what it was asked for.
class FakeHaptics : public mw::Haptics {
 public:
  // The vector is borrowed. The installed device outlives the call that made it, so the fixture
  // must uninstall it before its own vector goes away.
  explicit FakeHaptics(std::vector<Felt>* felt) : felt_(felt) {}
  bool Buzz(float strength, int ms) override {
    felt_->push_back({strength, ms});
    return true;
  }

 private:
  std::vector<Felt>* felt_;
};

void InstallFake(std::vector<Felt>* felt) {
  mw::Haptics::Install(std::make_unique<FakeHaptics>(felt));
}

class PanelBuzzTest : public panel_test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The buzz switch is stored in the preferences. A fresh in-memory store means that each test
    // begins with no saved choice and an "off" cannot leak into the next one.
    mw::PrefsStore::Instance().Open(":memory:");
    InstallFake(&felt);
  }
  void TearDown() override {
    // Removing the fake here, while felt still exists, keeps later code from writing into a
    // destroyed vector.
    mw::Haptics::Install(nullptr);
    mw::PrefsStore::Instance().Close();
    PanelTest::TearDown();
  }
  std::vector<Felt> felt;
};

TEST_F(PanelBuzzTest, OnlyAWrongCodeThePlayerEnteredBuzzes) {
  struct Case {
    std::string what;
    std::function<void()> play;
    int buzzes;
  };
  auto keypad = [](bool autocheck) {
    auto* k = mw::SceneManager::CreateObject("Keypad")->AddComponent<Gimmic_Tenkey>();
    k->input_max = 4;
    k->answer_text = "1234";
    k->autocheck = autocheck;
    return k;
  };
  auto panel = [](bool autocheck) {
    auto* p = mw::SceneManager::CreateObject("Panel")->AddComponent<Gimmic_ToggleObject>();
    p->input_objs = Elements(2);
    p->mode = Gimmic_ToggleObject::Mode::Rotation;
    p->change_transform = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    p->input_max = 3;
    p->answer_text = "22";
    p->autocheck = autocheck;
    Frames(1);
    return p;
  };
  // The cases hold functions, not finished objects, so each panel is built only when its turn
  // comes in the loop below.
  const Case cases[] = {
      {"keypad, a wrong code checked",
       [&] {
         auto* k = keypad(false);
         // The code differs from 1234 only in its last digit, and without autocheck nothing is
         // compared until kCheck arrives. Exactly one buzz also means that the digits themselves
         // give none.
         for (int d : {1, 2, 3, 5, Gimmic_Tenkey::kCheck}) k->TenkeyInput(d);
       },
       1},
      {"keypad, the last digit of a wrong code checks it",
       [&] {
         auto* k = keypad(true);
         // The fourth digit reaches input_max, so the check runs without kCheck being sent.
         for (int d : {9, 9, 9, 9}) k->TenkeyInput(d);
       },
       1},
      {"keypad, the right code",
       [&] {
         auto* k = keypad(true);
         for (int d : {1, 2, 3, 4}) k->TenkeyInput(d);
       },
       0},
      {"toggle panel, every step of a self-checking one is compared but none buzzes",
       [&] {
         auto* p = panel(true);
         // No check button is pressed here; the next case sends 100 for that. A self-checking
         // panel compares while the player is still turning things, so an unfinished code must
         // stay silent.
         for (int e : {0, 0, 1}) p->ToggleInput(e);
       },
       0},
      {"toggle panel, a wrong code checked with the check button", [&] { panel(false)->ToggleInput(100); },
       1},
      {"keyboard, a wrong word",
       [&] {
         mw::GameObject* o = mw::SceneManager::CreateObject("Keyboard");
         auto* kb = o->AddComponent<Gimmic_Keyboard>();
         kb->input_label = o->AddChild("Line")->AddComponent<mw::Label>();
         kb->answer_text = {"rose"};
         kb->TextInput("tulip");
         kb->TextCheck();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the requests of earlier cases would be counted again.
    felt.clear();
    c.play();
    ASSERT_EQ(static_cast<int>(felt.size()), c.buzzes);
    for (const Felt& f : felt) {
      EXPECT_FLOAT_EQ(f.strength, Buzz::kWrongCodeStrength);
      EXPECT_EQ(f.ms, Buzz::kWrongCodeMs);
    }
  }
}

TEST_F(PanelBuzzTest, TheMenuSwitchSilencesItAndIsRemembered) {
  mw::GameObject* o = mw::SceneManager::CreateObject("Menu");
  auto* menu = o->AddComponent<UI_Menu>();
  menu->obj = o->AddChild("Panel");
  menu->buzz_label = o->AddChild("BuzzLabel")->AddComponent<mw::Label>();
  // Nothing is stored yet and the buzz counts as on, so the first toggle turns it off.
  menu->ToggleBuzz();
  EXPECT_EQ(mw::PrefsStore::Instance().GetString(Buzz::kKey), "off");
  EXPECT_EQ(menu->buzz_label->text, "Buzz: off");
  Buzz::WrongCode();
  Buzz::RefusedItem();
  EXPECT_TRUE(felt.empty());
  menu->ToggleBuzz();
  EXPECT_EQ(menu->buzz_label->text, "Buzz: on");
  Buzz::WrongCode();
  // Exactly one: the two calls made while the switch was off are dropped, not kept for later.
  EXPECT_EQ(felt.size(), 1u);
}

TEST_F(PanelBuzzTest, WithoutADeviceNothingIsFeltOrLogged) {
  mw::Haptics::Install(nullptr);
  // Entries left by the set-up would otherwise fail the check for an empty log at the end.
  mw::Log::Clear();
  EXPECT_FALSE(mw::Haptics::Request(1, 100));
  Buzz::WrongCode();
  Buzz::RefusedItem();
  EXPECT_TRUE(mw::Log::Entries().empty());
}

class ItemBuzzTest : public stage_test::StageScriptTest<Manager01> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Manager01>>(1);
    game->stage_text = {
        rig::Event("Stage", {rig::Entry(SelectCharacter::Morwick, "silver"), rig::End(),
                             rig::Entry(SelectCharacter::Morwick, "fork"), rig::End()}),
        rig::Event("Item", {rig::Entry(SelectCharacter::Servant, "got it"), rig::End()}),
    };
    mw::GameObject* objects = stage.managers->AddChild("Stage1");
    game->st01_folk = objects->AddChild("St01_Folk");
    game->st01_knife = objects->AddChild("St01_Knife");
    stage.Frames(1);
    // The fake goes in after the first frame, so felt holds only what the taps in the test ask
    // for.
    InstallFake(&felt);
  }
  void TearDown() override {
    mw::Haptics::Install(nullptr);
    StageScriptTest::TearDown();
  }
  std::vector<Felt> felt;
};

TEST_F(ItemBuzzTest, AnItemThatDoesNotFitBuzzesAnEmptyHandDoesNot) {
  game->Tap("St01_Folk");  // nothing in hand: the text alone answers
  EXPECT_EQ(Text(), "Stage 0");
  EXPECT_TRUE(felt.empty());

  Hold("item_knife_01");
  // Closing the first text matters because the next tap is expected to show the same one; left
  // open, it would satisfy the check by itself.
  game->TextClose();
  stage.Frames(4);
  game->Tap("St01_Folk");  // the knife does not lift the fork
  EXPECT_EQ(Text(), "Stage 0");
  // The text is the same as for an empty hand, so the buzz is all that tells the player the item
  // was refused.
  ASSERT_EQ(felt.size(), 1u);
  EXPECT_FLOAT_EQ(felt[0].strength, Buzz::kRefusedItemStrength);
  EXPECT_EQ(felt[0].ms, Buzz::kRefusedItemMs);

  felt.clear();
  // The same object is tapped with a fitting item, which shows that the buzz depends on the item
  // and not on the object.
  Hold("item_glove_01");
  stage.Frames(4);
  game->Tap("St01_Folk");  // the glove does
  EXPECT_TRUE(felt.empty());
}

}  // namespace
