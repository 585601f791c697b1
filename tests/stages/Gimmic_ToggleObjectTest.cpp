// The toggle panel: states wrap at input_max and build the code digit text by digit text, an auto-check
// compares after every step (so an all-zero code needs a full turn), 100 checks and 101 resets without a
// check, each mode shows the state, and bad key numbers or short lists are logged instead of crashing.
// The stage panels are the same class with other data; their table is at the end.
#include "gimmicks/GimmickTypes.h"
#include "gimmicks/SpriteController.h"
#include "gimmicks/StageEventTrigger.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"
#include "stages/Gimmic_ToggleObject.h"
#include "stages/St04_Input.h"
#include "stages/St06_Input_02.h"
#include "stages/StageTypes.h"
#include "tests/stages/PanelRig.h"

using panel_test::PanelTest;

namespace {

class ToggleTest : public PanelTest {
 protected:
  // A started panel over `count` fresh elements, in Rotation mode (state s turns its element 10 s degrees).
  template <class T = Gimmic_ToggleObject>
  T* Panel(int count, int input_max, const std::string& answer, bool autocheck = false) {
    elements = Elements(count);
    auto* p = mw::SceneManager::CreateObject("Panel")->AddComponent<T>();
    p->input_objs = elements;
    p->mode = Gimmic_ToggleObject::Mode::Rotation;
    for (int s = 0; s < input_max; ++s) p->change_transform.push_back({0, 0, 10.0f * s});
    p->input_max = input_max;
    p->answer_text = answer;
    p->autocheck = autocheck;
    Count(p->clear, "clear");
    Count(p->faild, "faild");
    Frames(1);  // Start makes the states
    return p;
  }
  std::vector<mw::GameObject*> elements;
};

TEST_F(ToggleTest, StatesWrapAndBuildTheCode) {
  struct Case {
    int input_max;
    std::vector<int> taps;  // element indices, in order
    std::string code;
  };
  const Case cases[] = {
      {3, {0, 1, 1}, "12"},
      {3, {0, 0, 0}, "00"},                            // the third step wraps to 0
      {1, {0, 0, 1}, "00"},                            // one state: never leaves 0
      {12, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "110"},  // "1" then "10"
      {12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "110"},  // "11" then "0": the same code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " of " + std::to_string(c.input_max));
    mw::SceneManager::LoadSceneNow("S");
    Gimmic_ToggleObject* p = Panel(2, c.input_max, "none");
    for (int t : c.taps) p->ToggleInput(t);
    EXPECT_EQ(p->EnteredCode(), c.code);
    // each element shows its state (Rotation mode: 10 degrees per state)
    for (int i = 0; i < 2; ++i) EXPECT_EQ(elements[i]->localEulerAngles.z, 10.0f * p->input_num[i]);
  }
}

TEST_F(ToggleTest, AutocheckComparesEveryStepAndAnAllZeroCodeNeedsAFullTurn) {
  Gimmic_ToggleObject* p = Panel(2, 3, "00", true);
  p->ToggleInput(0);  // the first step always leaves the starting code
  p->ToggleInput(0);
  EXPECT_EQ(raised["clear"], 0);
  p->ToggleInput(0);
  EXPECT_EQ(raised["clear"], 1);
  // 101 resets without a check, even though the reset code is the answer
  p->ToggleInput(1);
  p->ToggleInput(Gimmic_ToggleObject::kReset);
  EXPECT_EQ(p->EnteredCode(), "00");
  EXPECT_EQ(elements[1]->localEulerAngles.z, 0);
  EXPECT_EQ(raised["clear"], 1);
}

TEST_F(ToggleTest, CheckKeyComparesAtAnyTimeAndAWrongCodeKeepsTheStates) {
  St04_Input* p = Panel<St04_Input>(3, 4, "120");
  p->ToggleInput(0);
  p->ToggleInput(1);
  EXPECT_EQ(raised["faild"] + raised["clear"], 0);  // no autocheck: steps alone compare nothing
  p->ToggleInput(Gimmic_ToggleObject::kCheck);
  EXPECT_EQ(raised["faild"], 1);
  EXPECT_EQ(p->EnteredCode(), "110");
  p->ToggleInput(1);
  p->ToggleCheck();
  EXPECT_EQ(raised["clear"], 1);
  p->ToggleInput(Gimmic_ToggleObject::kReset);
  EXPECT_EQ(p->EnteredCode(), "000");
  // the key sound goes with every key, check and reset included
  EXPECT_EQ(sounds, std::vector<std::string>(5, "st_switch_02"));
}

TEST_F(ToggleTest, ARightCodeLocksTheElementsAgainstFingerTaps) {
  Gimmic_ToggleObject* p = Panel(2, 2, "11", true);
  for (int i = 0; i < 2; ++i) {
    auto* trigger = elements[i]->AddComponent<StageEventTrigger>();
    trigger->On_Press.AddListener("tap", [p, i] { p->ToggleInput(i); });
  }
  TapAt(0, 0);
  Frames(10);  // keep the taps apart from double presses
  TapAt(1.5f, 0);
  EXPECT_EQ(raised["clear"], 1);
  for (mw::GameObject* e : elements) EXPECT_FALSE(e->GetComponent<mw::Collider>()->enabled());
  Frames(10);
  TapAt(0, 0);
  EXPECT_EQ(p->EnteredCode(), "11");
}

TEST_F(ToggleTest, EachModeShowsTheStateAndResetShowsStateZero) {
  RegisterGimmickTypes();
  Gimmic_ToggleObject* p = Panel(2, 2, "none");
  p->change_transform = {{0, 0, 0}, {3, 4, 0}};
  p->change_color = {{1, 1, 1, 1}, {1, 0, 0, 1}};
  for (mw::GameObject* e : elements) {
    auto* sc = e->AddComponent<SpriteController>();
    sc->scene_sprite = e->GetComponent<mw::Sprite>();
    sc->sprites = {"lamp_off", "lamp_on"};
  }
  auto* companion = mw::SceneManager::CreateObject("Companion")->AddComponent<mw::Sprite>();
  p->input_dummys = {companion->gameObject()};

  using Mode = Gimmic_ToggleObject::Mode;
  p->mode = Mode::Sprite;
  p->ToggleInput(0);
  EXPECT_EQ(elements[0]->GetComponent<mw::Sprite>()->sprite_name, "lamp_on");
  p->mode = Mode::Color;
  p->ToggleInput(0);
  p->ToggleInput(0);
  EXPECT_EQ(elements[0]->GetComponent<mw::Sprite>()->color.g, 0);
  EXPECT_EQ(companion->color.g, 0);  // the companion takes its element's colour
  p->mode = Mode::Position;
  p->ToggleInput(1);
  EXPECT_EQ(elements[1]->localPosition.x, 3);
  p->mode = static_cast<Mode>(7);  // an unknown mode shows nothing
  p->ToggleInput(1);
  EXPECT_EQ(elements[1]->localPosition.x, 3);
  EXPECT_EQ(p->EnteredCode(), "10");

  p->mode = Mode::Color;
  p->TenkeyReset();
  EXPECT_EQ(p->EnteredCode(), "00");
  EXPECT_EQ(elements[0]->GetComponent<mw::Sprite>()->color.g, 1);
  EXPECT_EQ(companion->color.g, 1);
}

// A colour panel never relies on colour alone: each state's symbol shows on the element and on its
// companion, and a state without one (an unlit lamp) hides it.
TEST_F(ToggleTest, ColourStatesShowTheirSymbolOnElementAndCompanion) {
  Gimmic_ToggleObject* p = Panel(1, 3, "none");
  p->mode = Gimmic_ToggleObject::Mode::Color;
  p->change_color = {{0.5f, 0.5f, 0.5f, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}};
  p->change_symbol = {"", "sym_circle", "sym_triangle"};
  auto symbol_of = [](mw::GameObject* holder) {
    mw::GameObject* s = holder->AddChild("Symbol");
    s->AddComponent<mw::Sprite>();
    s->SetActive(false);
    return s;
  };
  mw::GameObject* on_element = symbol_of(elements[0]);
  mw::GameObject* companion = mw::SceneManager::CreateObject("Companion");
  companion->AddComponent<mw::Sprite>();
  mw::GameObject* on_companion = symbol_of(companion);
  p->input_dummys = {companion};

  struct Step {
    const char* symbol;  // "" hidden
  } steps[] = {{"sym_circle"}, {"sym_triangle"}, {""}};
  for (const Step& step : steps) {
    p->ToggleInput(0);
    for (mw::GameObject* s : {on_element, on_companion}) {
      EXPECT_EQ(s->activeSelf(), *step.symbol != 0) << step.symbol;
      if (*step.symbol) {
        EXPECT_EQ(s->GetComponent<mw::Sprite>()->sprite_name, step.symbol);
      }
    }
  }
  // a symbol list shorter than the colours hides the symbol rather than show a wrong one
  p->change_symbol = {"", "sym_circle"};
  p->ToggleInput(0);
  p->ToggleInput(0);
  EXPECT_FALSE(on_element->activeSelf());
}

TEST_F(ToggleTest, KeysWithoutAnElementAndShortListsAreLoggedAndIgnored) {
  struct Case {
    int num;
    std::string log;
  };
  for (const Case& c : {Case{-1, "key -1 has no element"}, Case{2, "key 2 has no element"},
                        Case{99, "key 99 has no element"}, Case{102, "key 102 has no element"}}) {
    SCOPED_TRACE(c.num);
    mw::SceneManager::LoadSceneNow("S");
    sounds.clear();
    Gimmic_ToggleObject* p = Panel(2, 3, "00", true);
    mw::Log::Clear();
    p->ToggleInput(c.num);
    EXPECT_TRUE(mw::Log::Contains(c.log));
    EXPECT_EQ(p->EnteredCode(), "00");
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(raised["clear"] + raised["faild"], 0);
  }

  // states outside the picture lists, a missing element and a panel that has not started yet
  Gimmic_ToggleObject* p = Panel(2, 3, "none");
  p->change_transform.resize(1);
  mw::Log::Clear();
  p->ToggleInput(0);
  EXPECT_TRUE(mw::Log::Contains("state 1 is outside change_transform (1 entries)"));
  p->mode = Gimmic_ToggleObject::Mode::Sprite;
  p->ToggleInput(0);
  EXPECT_TRUE(mw::Log::Contains("has no SpriteController"));
  p->mode = Gimmic_ToggleObject::Mode::Color;
  p->input_objs[1] = nullptr;
  p->ToggleInput(1);
  EXPECT_TRUE(mw::Log::Contains("element 1 is missing"));
  p->TenkeyReset();
  EXPECT_EQ(p->EnteredCode(), "00");

  auto* fresh = mw::SceneManager::CreateObject("Fresh")->AddComponent<Gimmic_ToggleObject>();
  fresh->input_objs = Elements(2, "F");
  fresh->ToggleInput(0);
  EXPECT_TRUE(mw::Log::Contains("key 0 has no element (0 elements)"));
}

// Every stage panel is the toggle panel with its own data: the key sound, whether a right code locks the
// elements, and which extras its scene may set (companions, faild, the second answer).
TEST_F(ToggleTest, StagePanelsDifferOnlyInTheirData) {
  RegisterGimmickTypes();
  RegisterStageTypes();
  struct Variant {
    const char* name;
    const char* sound;  // "" for none
    bool locks;
    bool companions;
    bool faild;
  };
  const Variant variants[] = {
      {"Gimmic_ToggleObject", "common_btn02", true, false, false},
      {"St01_Input", "", false, true, false},
      {"St02_Input", "", false, false, false},
      {"St03_Input", "st_dial_01", false, false, false},
      {"St04_Input", "st_switch_02", false, false, true},
      {"St05_Input_01", "st_dial_01", true, false, false},
      {"St06_Input_01", "st_switch_03", true, true, false},
      {"St06_Input_02", "btn_tap", true, false, true},
      {"St07_Input_01", "st_dial_01", true, false, false},
      {"St07_Input_02", "st_dial_01", true, false, false},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    mw::SceneManager::LoadSceneNow("S");
    sounds.clear();
    const mw::TypeInfo* type = mw::TypeRegistry::Find(v.name);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->fields.count("input_dummys") == 1, v.companions);
    EXPECT_EQ(type->fields.count("faild") == 1, v.faild);
    const bool two_answers = type->fields.count("answer_text_01") == 1;
    EXPECT_EQ(type->fields.count("answer_text") == 0, two_answers);
    for (const char* op : {"ToggleInput", "ToggleCheck", "TenkeyReset"})
      EXPECT_EQ(type->methods.count(op), 1u);

    mw::GameObject* o = mw::SceneManager::CreateObject("Panel");
    auto* p = dynamic_cast<Gimmic_ToggleObject*>(o->Attach(mw::TypeRegistry::Create(v.name)));
    ASSERT_NE(p, nullptr);
    elements = Elements(2);
    p->input_objs = elements;
    p->mode = Gimmic_ToggleObject::Mode::Rotation;
    p->change_transform = {{0, 0, 0}, {0, 0, 90}};
    p->input_max = 2;
    p->answer_text = "10";
    if (auto* two = dynamic_cast<St06_Input_02*>(p)) two->answer_text_01 = "10";
    Frames(1);
    p->ToggleInput(0);
    EXPECT_EQ(sounds, v.sound[0] ? std::vector<std::string>{v.sound} : std::vector<std::string>{});
    p->ToggleCheck();
    for (mw::GameObject* e : elements) EXPECT_EQ(e->GetComponent<mw::Collider>()->enabled(), !v.locks);
  }
}

}  // namespace
