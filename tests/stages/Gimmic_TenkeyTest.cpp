// The keypad: digits fill input_text up to input_max and the marks count them; an auto-checking keypad
// compares on the last digit and empties itself before a wrong code's faild; without auto-check, 100
// compares whenever it comes; 101 empties the entry. The stage-8 keypads also keep clear_flg.
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Widget.h"
#include "stages/Gimmic_Tenkey.h"
#include "stages/St05_Input_02.h"
#include "stages/St08_Input_01.h"
#include "stages/St08_Input_02.h"
#include "stages/StageTypes.h"
#include "tests/stages/PanelRig.h"

using panel_test::PanelTest;

namespace {

class TenkeyTest : public PanelTest {
 protected:
  template <class T = Gimmic_Tenkey>
  T* Keypad(int input_max, const std::string& answer, bool autocheck, int marks = 4) {
    auto* k = mw::SceneManager::CreateObject("Keypad")->AddComponent<T>();
    k->display_num = Elements(marks, "Mark");
    k->input_max = input_max;
    k->answer_text = answer;
    k->autocheck = autocheck;
    k->TenkeyReset();  // the scene starts with the marks off
    Count(k->clear, "clear");
    Count(k->faild, "faild");
    return k;
  }
  static int MarksOn(const Gimmic_Tenkey& k) {
    int n = 0;
    for (mw::GameObject* m : k.display_num) n += m->GetComponent<mw::Widget>()->enabled();
    return n;
  }
  void Keys(Gimmic_Tenkey& k, const std::vector<int>& keys) {
    for (int key : keys) k.TenkeyInput(key);
  }
};

TEST_F(TenkeyTest, KeysFillTheEntryAndTheMarksCountThem) {
  struct Case {
    bool autocheck;
    std::vector<int> keys;
    std::string text;  // the entry afterwards
    int clear, faild;
  };
  const Case cases[] = {
      {true, {1, 2, 3}, "123", 0, 0},      // not yet complete
      {true, {1, 2, 3, 4}, "1234", 1, 0},  // the fourth digit checks
      {true, {1, 2, 3, 5}, "", 0, 1},      // wrong: emptied before faild
      {true, {1, 2, 3, 5, 1, 2, 3, 4}, "1234", 1, 1},
      {false, {1, 2, 3, 4, 5, 6}, "1234", 0, 0},  // full: extra digits are dropped, no check
      {false, {1, 2, 3, 4, 100}, "1234", 1, 0},
      {false, {1, 2, 3, 100}, "123", 0, 1},  // shorter is wrong, and stays
      {false, {100}, "", 0, 1},              // check at any time
      {false, {1, 2, 101, 1, 2, 3, 4, 100}, "1234", 1, 0},
      {false, {12, 3, 4, 100}, "1234", 1, 0},  // a number is appended as its decimal text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    mw::SceneManager::LoadSceneNow("S");
    raised.clear();
    Gimmic_Tenkey* k = Keypad(4, "1234", c.autocheck);
    Keys(*k, c.keys);
    EXPECT_EQ(k->input_text, c.text);
    EXPECT_EQ(raised["clear"], c.clear);
    EXPECT_EQ(raised["faild"], c.faild);
    EXPECT_EQ(MarksOn(*k), k->input_cnt);
    EXPECT_FALSE(k->clear_flg);  // only the stage-8 keypads keep it
  }
}

TEST_F(TenkeyTest, BadKeysAndShortMarkListsAreLoggedAndIgnored) {
  Gimmic_Tenkey* k = Keypad(3, "123", false, 2);
  mw::Log::Clear();
  Keys(*k, {-1, 1, 2, 3});
  EXPECT_TRUE(mw::Log::Contains("key -1 is no digit"));
  EXPECT_EQ(k->input_text, "123");
  EXPECT_TRUE(mw::Log::Contains("3 digits but only 2 marks"));
  EXPECT_EQ(MarksOn(*k), 2);

  k->display_num = {nullptr, mw::SceneManager::CreateObject("Bare")};
  Keys(*k, {101, 4});
  EXPECT_TRUE(mw::Log::Contains("mark Bare has nothing to show"));
  EXPECT_EQ(k->input_text, "4");

  k->display_num.clear();  // no marks at all: nothing to draw, nothing to log
  mw::Log::Clear();
  Keys(*k, {5});
  EXPECT_EQ(k->input_text, "45");
  EXPECT_TRUE(mw::Log::Entries().empty());
}

TEST_F(TenkeyTest, StageKeypadsDifferOnlyInClearFlg) {
  RegisterStageTypes();
  for (const char* name : {"Gimmic_Tenkey", "St05_Input_02", "St08_Input_01", "St08_Input_02"}) {
    SCOPED_TRACE(name);
    const mw::TypeInfo* type = mw::TypeRegistry::Find(name);
    ASSERT_NE(type, nullptr);
    for (const char* op : {"TenkeyInput", "TenkeyCheck", "TenkeyReset"})
      EXPECT_EQ(type->methods.count(op), 1u);
    for (const char* f : {"display_num", "answer_text", "input_max", "autocheck", "clear", "faild"})
      EXPECT_EQ(type->fields.count(f), 1u);
  }
  // the stage-8 keypads: clear_flg set by the right code only, and kept through a reset
  St08_Input_01* box = Keypad<St08_Input_01>(2, "12", true);
  Keys(*box, {2, 1});
  EXPECT_FALSE(box->clear_flg);
  Keys(*box, {1, 2});
  EXPECT_TRUE(box->clear_flg);
  box->TenkeyReset();
  EXPECT_TRUE(box->clear_flg);
  // the candle row lights 0..n-1 in some order: the entry is that order
  St08_Input_02* fires = Keypad<St08_Input_02>(3, "201", true, 0);
  Keys(*fires, {2, 0, 1});
  EXPECT_TRUE(fires->clear_flg);
  EXPECT_EQ(raised["clear"], 2);
  EXPECT_TRUE(sounds.empty());  // keypads have no key sound
}

}  // namespace
