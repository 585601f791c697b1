// What the player is told about saving: the trouble once, in words for its cause, then a short notice
// when the kept changes are written; in both languages, across scene changes, over no button.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/Language.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "tests/app/MenuSceneRig.h"
#include "ui/UI_SaveNotice.h"

namespace {

using Trouble = mw::PrefsStore::Trouble;

class UI_SaveNoticeTest : public menu_rig::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    UI_SaveNotice::Reset();
    UI_SaveNotice::Install();
    mw::Log::Clear();
  }
  void TearDown() override {
    mw::PrefsStore::SetConnectionHookForTests(nullptr);
    UI_SaveNotice::Reset();
    MenuSceneTest::TearDown();
    ASSERT_TRUE(mw::PrefsStore::Instance().Open(":memory:"));
  }

  static std::string Shown() {
    mw::GameObject* notice = mw::SceneManager::FindObject(UI_SaveNotice::kObjectName);
    if (!notice || !notice->activeInHierarchy()) return "";
    return notice->Find("Text")->GetComponent<mw::Label>()->text;
  }
  static int NoticesGiven() {
    int n = 0;
    for (const mw::Log::Entry& e : mw::Log::Entries()) n += e.text.rfind("save notice: ", 0) == 0;
    return n;
  }
};

// The game's own store turns read-only under it, then takes writes again.
TEST_F(UI_SaveNoticeTest, TroubleIsToldOnceAndTheCatchingUpBriefly) {
  const std::string path = ::testing::TempDir() + "save_notice.sqlite3";
  std::remove(path.c_str());
  sqlite3* held = nullptr;
  mw::PrefsStore::SetConnectionHookForTests([&](sqlite3* db) { held = db; });
  auto& store = mw::PrefsStore::Instance();
  ASSERT_TRUE(store.Open(path));
  Open("Title");
  Frames(2);
  EXPECT_EQ(Shown(), "");

  sqlite3_exec(held, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
  store.SetString("ClearStage1", "Clear");
  Frames(1);
  EXPECT_EQ(Shown(), UI_SaveNotice::Message(Trouble::kReadOnly));
  store.SetString("ClearStage2", "Clear");
  store.SetInt("LastStage", 2);
  Open("Select");  // the player moves on; the notice stays for its time
  Frames(60);
  EXPECT_EQ(Shown(), UI_SaveNotice::Message(Trouble::kReadOnly));
  EXPECT_EQ(NoticesGiven(), 1);
  RunFor(UI_SaveNotice::kTroubleSeconds);
  EXPECT_EQ(Shown(), "");

  sqlite3_exec(held, "PRAGMA query_only=0", nullptr, nullptr, nullptr);
  store.SetString("ClearStage3", "Clear");
  Frames(1);
  EXPECT_EQ(Shown(), UI_SaveNotice::Message(Trouble::kNone));
  RunFor(UI_SaveNotice::kSavedSeconds + 0.1);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(NoticesGiven(), 2);
  std::remove(path.c_str());
}

TEST_F(UI_SaveNoticeTest, EveryCauseHasItsOwnWordsInBothLanguages) {
  Language::LoadTable(std::string(MW_SOURCE_DIR) + "/data");
  std::vector<std::string> seen;
  for (Trouble t :
       {Trouble::kNone, Trouble::kDiskFull, Trouble::kReadOnly, Trouble::kLocked, Trouble::kOther}) {
    const std::string english = UI_SaveNotice::Message(t);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), english), 0) << english;
    seen.push_back(english);
    Language::Use(Language::Kind::Japanese);
    EXPECT_NE(Language::Text(english), english);
    Language::Use(Language::Kind::English);
  }
  EXPECT_NE(UI_SaveNotice::Message(Trouble::kDiskFull).find("the disk is full"), std::string::npos);
}

// The band lies over no button a finger could tap, on the title and the stage select (the stages'
// top toolbar ends above it too).
TEST_F(UI_SaveNoticeTest, TheNoticeCoversNoButton) {
  for (const char* scene : {"Title", "Select"}) {
    SCOPED_TRACE(scene);
    TearDown();
    SetUp();
    Open(scene);
    RunFor(4);
    const mw::Rect band = UI_SaveNotice::Show(UI_SaveNotice::Message(Trouble::kLocked), 5)
                              ->GetComponent<mw::Sprite>()
                              ->ScreenRect();
    EXPECT_GT(band.y, 200);
    std::vector<mw::Button*> buttons;
    for (mw::Scene* s : mw::SceneManager::LoadedScenes())
      for (const auto& r : s->roots()) r->GetComponentsInChildren<mw::Button>(buttons, false);
    int checked = 0;
    for (mw::Button* b : buttons) {
      auto* w = b->gameObject()->GetComponent<mw::Widget>();
      // every shown button, locked or not: a lock passes, the notice may still be there
      if (!w || w->alpha() <= 0 || b->gameObject()->layer() != mw::Layer::UI) continue;
      const mw::Rect r = w->ScreenRect();
      ++checked;
      const bool overlap =
          r.x < band.x + band.w && band.x < r.x + r.w && r.y < band.y + band.h && band.y < r.y + r.h;
      EXPECT_FALSE(overlap) << b->gameObject()->Path();
    }
    EXPECT_GT(checked, 0);
  }
}

}  // namespace
