// The keyboard: trailing line feeds, spaces and ideographic spaces are cut before the compare, leading ones
// and case count; no text yet means no check; a wrong word raises faild and puts the prompt back.
#include "platform/widgets/TextInput.h"
#include "stages/Gimmic_Keyboard.h"
#include "tests/stages/PanelRig.h"

using panel_test::PanelTest;

namespace {

class KeyboardTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    mw::GameObject* o = mw::SceneManager::CreateObject("Keyboard");
    label = o->AddChild("Line")->AddComponent<mw::Label>();
    kb = o->AddComponent<Gimmic_Keyboard>();
    kb->input_label = label;
    kb->init_text = "name?";
    kb->answer_text = {"rose", "薔薇"};
    Count(kb->clear, "clear");
    Count(kb->faild, "faild");
  }
  mw::Label* label = nullptr;
  Gimmic_Keyboard* kb = nullptr;
};

TEST_F(KeyboardTest, TrailingBlanksAreCutAndEverythingElseCounts) {
  const std::string ideographic = "\xE3\x80\x80";
  struct Case {
    std::string typed;
    bool right;
  };
  const Case cases[] = {
      {"rose", true},
      {"rose \n" + ideographic + " " + ideographic, true},
      {"薔薇" + ideographic, true},
      {" rose", false},
      {ideographic + "rose", false},
      {"Rose", false},
      {"rose\t", false},  // only line feeds, spaces and ideographic spaces are cut
      {"ros", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    raised.clear();
    label->text = "typing";
    kb->TextInput(c.typed);
    kb->TextCheck();
    EXPECT_EQ(raised["clear"], c.right ? 1 : 0);
    EXPECT_EQ(raised["faild"], c.right ? 0 : 1);
    EXPECT_EQ(label->text, c.right ? "typing" : "name?");
  }
}

TEST_F(KeyboardTest, NoTextMeansNoCheckAndTheFieldFeedsTheLine) {
  kb->TextCheck();
  EXPECT_TRUE(raised.empty());
  kb->InitInput();
  EXPECT_EQ(label->text, "");

  auto* field = mw::SceneManager::CreateObject("Field")->AddComponent<mw::TextInput>();
  field->on_change.AddListener("keyboard", [&] { kb->TextInputFrom(field->gameObject()); });
  field->Focus();
  ASSERT_TRUE(mw::TextInput::Type("rose  "));
  EXPECT_EQ(label->text, "rose  ");  // the line shows what was typed
  EXPECT_EQ(*kb->input_text, "rose");
  kb->TextCheck();
  EXPECT_EQ(raised["clear"], 1);

  mw::Log::Clear();
  kb->TextInputFrom(mw::SceneManager::CreateObject("Plain"));
  kb->input_label = nullptr;
  kb->InitInput();
  EXPECT_TRUE(mw::Log::Contains("Plain is no text field"));
  EXPECT_TRUE(mw::Log::Contains("no input_label"));
  EXPECT_EQ(*kb->input_text, "rose");
}

}  // namespace
