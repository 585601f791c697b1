// The title from its real scene file: the show's timing with the buttons dead until it ends, the first
// start leading to the first stage and every later one to the stage select, the extra frame after the
// boot scene, the music at the two ways out, the device class and the policy link (with its notice when
// no page can be opened).
#include <optional>

#include "app/MainController.h"
#include "app/TitleManager.h"
#include "engine/BtnManager.h"
#include "engine/Language.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "tests/app/MenuSceneRig.h"
#include "ui/UI_Notice.h"

namespace {

constexpr const char* kStart = "TitleRoot/BtnFrame/BtnStart";
constexpr const char* kPolicy = "TitleRoot/BtnPolicy";
constexpr const char* kReport = "TitleRoot/BtnReport";
constexpr double kShow = 4.0;  // 1 + 1.5 + 1.5 s and the small buttons' 0.01 s

class TitleManagerTest : public menu_rig::MenuSceneTest {
 protected:
  static TitleManager* Title() { return mw::SceneManager::FindComponent<TitleManager>(); }
  static float PanelAlpha(const std::string& path) { return Object(path)->GetComponent<mw::Panel>()->alpha; }
  // Opens the title and runs it until its buttons are live.
  void OpenLive() {
    Open("Title");
    RunFor(kShow + 0.1);
  }
  static std::string Pref(const std::string& key) {
    return mw::PrefsStore::Instance().GetString(key, "(absent)");
  }
};

TEST_F(TitleManagerTest, FirstStartGoesToTheFirstStageAndEveryLaterStartToTheSelect) {
  struct Case {
    std::optional<std::string> first_start;
    const char* target;
  };
  for (const Case& c : {Case{std::nullopt, "Start"}, Case{"yes", "Start"}, Case{"no", "Select"}}) {
    if (c.first_start)
      mw::PrefsStore::Instance().SetString("FirstStart", *c.first_start);
    else
      mw::PrefsStore::Instance().DeleteKey("FirstStart");
    EXPECT_EQ(TitleManager::StartTarget(), c.target) << c.first_start.value_or("(absent)");
  }

  mw::PrefsStore::Instance().DeleteKey("FirstStart");
  OpenLive();
  Title()->BtnStart();
  EXPECT_EQ(Pref("FirstStart"), "no");
  RunFor(2.1);  // the scene fade, then the load at the end of the frame
  EXPECT_EQ(Scene(), "Stage01");

  OpenLive();
  Title()->BtnStart();
  EXPECT_EQ(Pref("FirstStart"), "no");
  RunFor(2.1);
  EXPECT_EQ(Scene(), "Select");
}

TEST_F(TitleManagerTest, ShowFadesInWithItsSoundsAndKeepsTheButtonsDeadUntilItEnds) {
  Open("Title");
  EXPECT_EQ(PanelAlpha("TitleRoot/TitleFrame"), 0);
  EXPECT_EQ(PanelAlpha("TitleRoot/BtnFrame"), 0);
  Frames(1);
  ASSERT_NE(First("title"), nullptr);
  const double t0 = First("title")->time;
  EXPECT_EQ(Pref("title_events"), "title");

  RunFor(kShow - 0.1);
  for (const char* button : {kStart, kPolicy, kReport}) EXPECT_FALSE(ColliderOn(button)) << button;
  EXPECT_FALSE(Object(kStart)->GetComponent<mw::Button>()->Clickable());
  EXPECT_EQ(PanelAlpha("TitleRoot/TitleFrame"), 1);
  ASSERT_NE(First("st_chaim_01"), nullptr);
  EXPECT_NEAR(First("st_chaim_01")->time - t0, 1.0, menu_rig::kFrame);
  EXPECT_EQ(First("bgm_title"), nullptr);

  RunFor(0.2);
  for (const char* button : {kStart, kPolicy, kReport}) EXPECT_TRUE(ColliderOn(button)) << button;
  ASSERT_NE(First("bgm_title"), nullptr);
  EXPECT_NEAR(First("bgm_title")->time - t0, kShow, menu_rig::kFrame);
  EXPECT_EQ(PanelAlpha("TitleRoot/BtnFrame"), 1);
  EXPECT_EQ(PanelAlpha(kPolicy), 1);
  EXPECT_EQ(PanelAlpha(kReport), 1);

  // A package window closing over the title runs the show again.
  played.clear();
  Title()->RynPackageClose();
  EXPECT_EQ(Count("btn_close"), 1);
  EXPECT_EQ(audio().CurrentMusic(), "title");
  RunFor(1.05);
  EXPECT_EQ(Count("st_chaim_01"), 1);
}

TEST_F(TitleManagerTest, ComingFromTheBootSceneTheMusicStartsOneFrameLater) {
  struct Case {
    std::optional<std::string> title_events;
    long frame;  // of the music "title", counted from the scene's first frame
  };
  for (const Case& c : {Case{"servercheck", 2}, Case{"title", 1}, Case{std::nullopt, 1}}) {
    SCOPED_TRACE(c.title_events.value_or("(absent)"));
    if (c.title_events)
      mw::PrefsStore::Instance().SetString("title_events", *c.title_events);
    else
      mw::PrefsStore::Instance().DeleteKey("title_events");
    Open("Title");
    const long before = mw::Time::frameCount();
    Frames(3);
    ASSERT_NE(First("title"), nullptr);
    EXPECT_EQ(First("title")->frame - before, c.frame);
    EXPECT_EQ(Pref("title_events"), "title");
  }
}

TEST_F(TitleManagerTest, StartFadesTheMusicOutSelectKeepsItAndRepeatedTapsAreIgnored) {
  mw::PrefsStore::Instance().SetString("FirstStart", "no");
  OpenLive();
  Title()->BtnStart();
  Title()->BtnStart();
  EXPECT_EQ(Count("btn_start"), 1);
  RunFor(1.0);
  EXPECT_EQ(audio().CurrentMusic(), "bgm_title");  // still dying away
  RunFor(0.85);
  EXPECT_EQ(audio().CurrentMusic(), "");
  EXPECT_EQ(Scene(), "Title");
  RunFor(0.25);
  EXPECT_EQ(Scene(), "Select");

  OpenLive();
  Title()->BtnSelect();
  Title()->BtnSelect();
  EXPECT_EQ(Count("btn_start"), 1);
  RunFor(1.9);
  EXPECT_EQ(audio().CurrentMusic(), "bgm_title");
  RunFor(0.2);
  EXPECT_EQ(Scene(), "Select");
}

TEST_F(TitleManagerTest, EveryEntryRewritesTheDeviceClassAndThePolicyButtonOpensTheConfiguredPage) {
  mw::PrefsStore::Instance().SetString("use_terminal", "ios_tablet");
  const std::string saved = MainController::PRIVASY_URL;
  MainController::PRIVASY_URL = "https://morwick.invalid/privacy";
  Open("Title");
  EXPECT_EQ(Pref("use_terminal"), "smartphone");
  EXPECT_EQ(Title()->policy_url, "https://morwick.invalid/privacy");
  Title()->BtnPolicy();
  EXPECT_EQ(mw::OpenUrl::Opened(), (std::vector<std::string>{"https://morwick.invalid/privacy"}));
  MainController::PRIVASY_URL = saved;
}

// A policy page that cannot be opened says so on the screen, in the player's language, with the address
// to read it at: whether the link is refused at once or the system reports later that nothing opened it
// (a desktop without a browser). One that opens shows nothing.
TEST_F(TitleManagerTest, APolicyPageThatCannotBeOpenedGivesANoticeInThePlayersLanguage) {
  Language::LoadTable(MW_DATA_DIR);
  const std::string saved = MainController::PRIVASY_URL;
  const std::string page = "https://morwick.invalid/privacy";
  MainController::PRIVASY_URL = page;
  auto notice_text = []() -> std::string {
    mw::GameObject* notice = mw::SceneManager::FindObject(UI_Notice::kObjectName);
    return notice ? notice->Find("Text")->GetComponent<mw::Label>()->text : "(no notice)";
  };
  const struct {
    Language::Kind language;
    const char* words;
  } cases[] = {
      {Language::Kind::English, "The privacy policy cannot be opened here. Read it at:"},
      {Language::Kind::Japanese, "プライバシーポリシーを開けませんでした。\nこちらでお読みください："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    Language::Use(c.language);
    OpenLive();
    Title()->BtnPolicy();
    mw::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(notice_text(), "(no notice)") << "the page opened";

    mw::OpenUrl::SetHeadlessFailure(true);
    Title()->BtnPolicy();
    EXPECT_EQ(notice_text(), "(no notice)") << "the system has not answered yet";
    mw::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(notice_text(), std::string(c.words) + "\n" + page);
    mw::OpenUrl::SetHeadlessFailure(false);
    RunFor(UI_Notice::kSeconds + 0.1);
    EXPECT_EQ(notice_text(), "(no notice)") << "the notice goes by itself";

    // a link the system will not take at all
    Title()->policy_url = "ftp://morwick.invalid/privacy";
    Title()->BtnPolicy();
    EXPECT_EQ(notice_text(), std::string(c.words) + "\nftp://morwick.invalid/privacy");
  }
  MainController::PRIVASY_URL = saved;
  Language::Use(Language::Kind::English);
  Language::SetTable({});
}

}  // namespace
