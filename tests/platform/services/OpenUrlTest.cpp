/*
 * Runs a table of links through OpenUrl in headless mode and checks each verdict, the log line of
 * a refusal and the final list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/OpenUrl.h"

namespace mw {
namespace {

TEST(OpenUrlTest, OnlyWebAndMailLinksLeaveTheGame) {
  OpenUrl::SetHeadless(true);
  OpenUrl::ClearOpened();
  struct Case {
    std::string url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://store.example/app?id=1", true},
      {"HTTP://example.org/", true},
      {"mailto:support@example.org?subject=%E4%B8%8Dver103", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"https:", false},
      {"mailto:", false},
      {"", false},
      {"https://example.org/\nX-Injected: 1", false},
  };
  // The closing comparison also shows that refused links are not recorded and accepted ones keep
  // their order and spelling.
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // Cleared each round, so an earlier refusal cannot pass for this one.
    Log::Clear();
    EXPECT_EQ(OpenUrl::Open(c.url), c.opened) << c.url;
    if (c.opened) {
      expected.push_back(c.url);
    } else {
      EXPECT_TRUE(Log::Contains("open url refused")) << c.url;
    }
  }
  EXPECT_EQ(OpenUrl::Opened(), expected);
  OpenUrl::ClearOpened();
}

}  // namespace
}  // namespace mw
