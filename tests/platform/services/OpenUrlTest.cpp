#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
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
  std::vector<std::string> expected;
  for (const Case& c : cases) {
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

#if defined(__linux__) && !defined(__ANDROID__)
// On the desktop a link goes to xdg-open: a missing opener is a failure at once, and an opener that ends
// with an error (no browser: status 3) is reported on the main thread afterwards; one that succeeds is not.
TEST(OpenUrlTest, TheDesktopOpenerReportsALinkNothingCouldOpen) {
  namespace fs = std::filesystem;
  const fs::path bin = fs::temp_directory_path() / ("morwick-openurl-" + std::to_string(getpid()));
  fs::create_directories(bin);
  const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", bin.c_str(), 1);
  OpenUrl::SetHeadless(false);
  MainThreadDispatcher::Instance().Clear();

  // Opens the link with an opener that exits with `status`; true when a failure was reported.
  auto failed_with = [&](int status) {
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << status << "\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    bool failed = false;
    EXPECT_TRUE(OpenUrl::Open("https://example.org/privacy", [&] { failed = true; }));
    // the opener runs in the background; a failure arrives through the main thread's queue
    for (int i = 0; i < 200 && !failed; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      MainThreadDispatcher::Instance().Drain();
    }
    return failed;
  };
  EXPECT_TRUE(failed_with(3));
  EXPECT_FALSE(failed_with(0));

  fs::remove(bin / "xdg-open");
  Log::Clear();
  bool called = false;
  EXPECT_FALSE(OpenUrl::Open("https://example.org/privacy", [&] { called = true; }));
  EXPECT_TRUE(Log::Contains("cannot start xdg-open"));
  EXPECT_FALSE(called) << "a link refused at once is the caller's to report";

  setenv("PATH", saved_path.c_str(), 1);
  OpenUrl::SetHeadless(true);
  fs::remove_all(bin);
}
#endif

}  // namespace
}  // namespace mw
