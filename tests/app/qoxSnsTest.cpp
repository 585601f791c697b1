// The account-link buttons open the configured links, and only web links leave the game: a configured
// link of any other scheme is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainController.h"
#include "app/qoxSns.h"
#include "platform/core/Engine.h"
#include "platform/services/OpenUrl.h"
#include "tests/platform/EmptyScene.h"

namespace {

// Presses the two account buttons of one component for a table of addresses and compares what the
// headless link opener recorded. The addresses live in MainController's static fields, which the
// fixture saves before a test and restores afterwards, since they outlast the scene.
class qoxSnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    mw::OpenUrl::SetHeadless(true);
    mw::OpenUrl::ClearOpened();
    saved_twitter_ = MainController::TWITTER_URL;
    saved_line_ = MainController::LINE_URL;
    sns_ = mw::SceneManager::CreateObject("SnsBtn")->AddComponent<qoxSns>();
  }
  void TearDown() override {
    mw::Engine::Shutdown();
    mw::OpenUrl::ClearOpened();
    MainController::TWITTER_URL = saved_twitter_;
    MainController::LINE_URL = saved_line_;
  }

  qoxSns* sns_ = nullptr;
  std::string saved_twitter_, saved_line_;
};

TEST_F(qoxSnsTest, EachButtonOpensItsAccountLinkAndOnlyWebLinksLeave) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://short.example.test/morwick", true},
      {"http://chat.example.test/morwick", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://open#Intent;end", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // The component already exists and no tick follows, so the links must be read at the moment of
    // the press.
    MainController::TWITTER_URL = c.url;
    // The suffix makes the two accepted addresses differ, so the comparison also shows which
    // button opened which link, Twitter first. Refused addresses need no suffix, as the expected
    // list is empty.
    MainController::LINE_URL = std::string(c.url) + (c.opens ? "/line" : "");
    mw::OpenUrl::ClearOpened();
    sns_->twitter_open();
    sns_->line_open();
    const std::vector<std::string> expected =
        c.opens ? std::vector<std::string>{c.url, std::string(c.url) + "/line"} : std::vector<std::string>{};
    EXPECT_EQ(mw::OpenUrl::Opened(), expected);
  }
}

}  // namespace
