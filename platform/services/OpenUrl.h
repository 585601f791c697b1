#pragma once
// Hands a link to the system's browser, store or mail composer. Only web and mail links leave the game.
#include <string>
#include <vector>

namespace mw {

class OpenUrl {
 public:
  // Opens an http, https or mailto URL and returns true when it was handed on; any other URL (or one with
  // control characters) is refused with a log line and returns false. Headless, the URL is only recorded
  // and logged. Main thread.
  static bool Open(const std::string& url);
  // Headless runs record instead of opening (default false: the window opens through SDL).
  static void SetHeadless(bool headless);
  static bool Headless();
  // The URLs accepted while headless, oldest first.
  static std::vector<std::string> Opened();
  static void ClearOpened();
};

}  // namespace mw
