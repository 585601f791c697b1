// The review, report and portal buttons: the store page opens on every tap and "ReviewFin" is set on the
// first, the report link is a mail link whose subject names the game and its version in the player's
// language and never carries a literal "+", unknown menus do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainController.h"
#include "app/Review.h"
#include "engine/Language.h"
#include "platform/core/Engine.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/PrefsStore.h"
#include "tests/platform/EmptyScene.h"

namespace {

constexpr const char* kStore = "https://apps.example.test/android/com.example.morwick";
constexpr const char* kMail = "help@example.test";

// Runs the buttons against an empty scene, preferences in memory and links that are recorded
// instead of opened. The store and mail addresses are static members of MainController, so SetUp
// saves them before replacing them and TearDown puts them back for later tests. The Review
// component is only created here: its Start runs in the first Tick, which each test makes itself
// when it needs the configured values.
class ReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    ASSERT_TRUE(mw::PrefsStore::Instance().Open(":memory:"));
    mw::OpenUrl::SetHeadless(true);
    mw::OpenUrl::ClearOpened();
    saved_store_ = MainController::ANDROID_STORE_URL;
    saved_mail_ = MainController::MAIL_ADDRESS;
    MainController::ANDROID_STORE_URL = kStore;
    MainController::MAIL_ADDRESS = kMail;
    review_ = mw::SceneManager::CreateObject("ReviewBtn")->AddComponent<Review>();
  }
  void TearDown() override {
    mw::Engine::Shutdown();
    mw::OpenUrl::ClearOpened();
    MainController::ANDROID_STORE_URL = saved_store_;
    MainController::MAIL_ADDRESS = saved_mail_;
  }

  Review* review_ = nullptr;
  std::string saved_store_, saved_mail_;
};

TEST_F(ReviewTest, StartTakesTheConfigurationAndBuildsTheReportSubject) {
  // No frame has run yet, so these are the values the fields hold before Start copies the
  // configuration over them.
  EXPECT_EQ(review_->email, "None");
  EXPECT_EQ(review_->review_url, "");
  mw::Engine::Tick(1.0f / 60);
  EXPECT_EQ(review_->review_url, kStore);
  EXPECT_EQ(review_->kelvo_url, kStore);
  EXPECT_EQ(review_->email, kMail);
  // The subject is stored already escaped: each space is %20 and the colon is %3A. The version is
  // spliced in as it is, which fits as long as it has only characters that escaping leaves alone,
  // such as digits and dots.
  EXPECT_EQ(review_->subject, "Morwick%20" MW_VERSION "%3A%20problem%20report");
}

// The subject names the game and the build's own version, in the player's language (the shipped table).
TEST_F(ReviewTest, TheReportSubjectIsInThePlayersLanguageWithTheGamesVersion) {
  Language::LoadTable(MW_DATA_DIR);
  const struct {
    Language::Kind language;
    const char* subject;
  } cases[] = {
      {Language::Kind::English, "Morwick " MW_VERSION ": problem report"},
      {Language::Kind::Japanese, "モーウィック " MW_VERSION "：不具合報告"},
  };
  for (const auto& c : cases) {
    Language::Use(c.language);
    EXPECT_EQ(Review::ReportSubject(), c.subject);
    // A new component is needed for each language, because the subject is built at Start and an
    // earlier one would keep the language it started in.
    Review* review = mw::SceneManager::CreateObject("Another")->AddComponent<Review>();
    mw::Engine::Tick(1.0f / 60);
    EXPECT_EQ(review->subject, Review::EscapeSubject(c.subject));
  }
  EXPECT_EQ(MainController::VERSION, MW_VERSION);
  Language::Use(Language::Kind::English);
  // The table is static like the language, so it is emptied to keep the shipped translations out
  // of other tests.
  Language::SetTable({});
}

// A mail link does not read "+" as a space, so a space must leave as %20 and a real plus as %2B:
// "a+b c" becomes "a%2Bb%20c". Letters, digits and the marks . _ - ~ pass through unchanged.
TEST_F(ReviewTest, SubjectEscapingTurnsSpacesIntoPercentTwentyAndKeepsPlusSigns) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"bug report", "bug%20report"}, {"a+b c", "a%2Bb%20c"}, {"  ", "%20%20"}, {"", ""},
      {"v1.0_x-y~", "v1.0_x-y~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string out = Review::EscapeSubject(c.text);
    EXPECT_EQ(out, c.escaped);
    // Stated apart from the expected strings so that the rule also holds for rows added later.
    EXPECT_EQ(out.find('+'), std::string::npos);
  }
}

TEST_F(ReviewTest, ReviewSetsReviewFinOnceAndOpensTheStorePageEveryTime) {
  mw::Engine::Tick(1.0f / 60);
  auto& prefs = mw::PrefsStore::Instance();
  // The key must be absent at first, otherwise the 1 read below could have been there before the
  // tap.
  EXPECT_FALSE(prefs.HasKey("ReviewFin"));
  review_->PreReview();
  EXPECT_EQ(prefs.GetInt("ReviewFin", 0), 1);
  review_->PreReview();
  review_->ReviewAction("Review");
  EXPECT_EQ(prefs.GetInt("ReviewFin", 0), 1);
  // The whole list is compared: two direct calls and one through the menu name give exactly three
  // openings, so the flag being set does not stop later ones.
  EXPECT_EQ(mw::OpenUrl::Opened(), (std::vector<std::string>{kStore, kStore, kStore}));
}

TEST_F(ReviewTest, EachMenuOpensItsLinkAndAnythingElseNothing) {
  mw::Engine::Tick(1.0f / 60);
  // Built after the Tick, since the subject is filled in at Start.
  const std::string mail = std::string("mailto:") + kMail + "?subject=" + review_->subject;
  const struct {
    const char* menu;
    std::vector<std::string> opened;
  } cases[] = {
      {"Report", {mail}}, {"Kelvo", {kStore}}, {"review", {}}, {"", {}}, {"Review ", {}},
  };
  // Menu names match exactly: "review" in lower case and "Review " with a trailing space open
  // nothing. The record is cleared for each row because openings add up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    mw::OpenUrl::ClearOpened();
    review_->ReviewAction(c.menu);
    EXPECT_EQ(mw::OpenUrl::Opened(), c.opened);
  }
  EXPECT_FALSE(mw::PrefsStore::Instance().HasKey("ReviewFin")) << "only the review page counts";
  mw::OpenUrl::ClearOpened();
  // The direct calls must lead to the same links as their menu names.
  review_->PreReport();
  review_->PreKelvo();
  EXPECT_EQ(mw::OpenUrl::Opened(), (std::vector<std::string>{mail, kStore}));
}

}  // namespace
