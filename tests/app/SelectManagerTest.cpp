// The stage select from its real scene file: the unlock chain over the clear records with the clear
// marks, the scene each button leads to, the way home, and the screen opening behind its fade.
#include <set>

#include "app/SelectManager.h"
#include "engine/StageList.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Widget.h"
#include "tests/app/MenuSceneRig.h"

namespace {

std::string Button(int stage) {
  return "SelectRoot/Stages/BtnSelect_0" + std::to_string(stage);
}

class SelectManagerTest : public menu_rig::MenuSceneTest {
 protected:
  static SelectManager* Select() { return mw::SceneManager::FindComponent<SelectManager>(); }
  static bool White(const std::string& path) {
    return Object(path)->GetComponent<mw::Widget>()->color == mw::Color{1, 1, 1, 1};
  }
  static void Clear(const std::set<int>& stages) {
    mw::PrefsStore::Instance().DeleteAll();
    for (int n : stages) mw::PrefsStore::Instance().SetString("ClearStage" + std::to_string(n), "Clear");
  }
};

TEST_F(SelectManagerTest, OpensStageOneAndEachStageAfterAClearedOneAndMarksTheCleared) {
  struct Case {
    std::set<int> cleared;
    std::set<int> open;
  };
  const Case cases[] = {
      {{}, {1}},           {{8}, {1}},  // its mark shows; there is no ninth stage to open
      {{3}, {1, 4}},                    // a record without its predecessor's opens the next stage only
      {{1, 2}, {1, 2, 3}}, {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    Clear(c.cleared);
    Open("Select");
    Frames(1);
    for (int n = 1; n <= StageList::Current().Count(); ++n) {
      SCOPED_TRACE("cleared " + testing::PrintToString(c.cleared) + ", stage " + std::to_string(n));
      const bool open = c.open.count(n) > 0;
      EXPECT_EQ(SelectManager::IsOpen(n), open);
      EXPECT_EQ(ColliderOn(Button(n)), open);
      EXPECT_EQ(White(Button(n)), open);
      EXPECT_EQ(White(Button(n) + "/Num"), open);
      EXPECT_EQ(Object(Button(n) + "/Clear")->activeSelf(), c.cleared.count(n) > 0);
      EXPECT_FALSE(Object(Button(n) + "/New")->activeSelf());
    }
  }
}

TEST_F(SelectManagerTest, AButtonLeadsToItsStageAndHomeToTheTitleEachOnce) {
  const std::pair<const char*, const char*> names[] = {
      {"BtnSelect_05", "Stage05"}, {"BtnSelect_01", "Stage01"}, {"BtnSelect_BtnSelect_03", "Stage03"}};
  for (const auto& [button, scene] : names) EXPECT_EQ(SelectManager::SceneOf(button), scene);

  Clear({4});
  Open("Select");
  RunFor(1.6);
  EXPECT_FALSE(Object(Button(3))->GetComponent<mw::Button>()->Clickable());
  Select()->BtnSelect(Object(Button(5)));
  Select()->BtnSelect(Object(Button(1)));  // during the move: ignored
  EXPECT_EQ(Count("btn_tap"), 1);
  RunFor(1.9);
  EXPECT_EQ(Scene(), "Select");
  EXPECT_EQ(audio().CurrentMusic(), "bgm_select");  // dying away over 2 s
  RunFor(0.2);
  EXPECT_EQ(Scene(), "Stage05");
  EXPECT_EQ(audio().CurrentMusic(), "");

  Open("Select");
  RunFor(1.6);
  Select()->BtnSelect(nullptr);  // a binding without its button does nothing
  Select()->BtnHome();
  EXPECT_EQ(Count("btn_tap"), 1);
  RunFor(2.1);
  EXPECT_EQ(Scene(), "Title");
}

TEST_F(SelectManagerTest, OpensBehindTheFadeAndReadsTheRecordsOnlyOnEntry) {
  Open("Select");
  Frames(1);
  mw::GameObject* fade = Object("SelectRoot/Fade");
  EXPECT_EQ(fade->GetComponent<mw::Widget>()->alpha(), 1);
  EXPECT_TRUE(ColliderOn("SelectRoot/Fade"));
  EXPECT_EQ(audio().CurrentMusic(), "bgm_select");

  mw::PrefsStore::Instance().SetString("ClearStage1", "Clear");
  RunFor(1.55);
  EXPECT_EQ(fade->GetComponent<mw::Widget>()->alpha(), 0);
  EXPECT_FALSE(ColliderOn("SelectRoot/Fade"));
  EXPECT_FALSE(ColliderOn(Button(2)));  // cleared after the screen was built

  Open("Select");
  Frames(1);
  EXPECT_TRUE(ColliderOn(Button(2)));
}

}  // namespace
