#pragma once
// Hands a link to the system's browser, store or mail composer. Only web and mail links leave the game.
#include <functional>
#include <string>
#include <vector>

namespace mw {

class OpenUrl {
 public:
  // Opens an http, https or mailto URL and returns true when it was handed on; any other URL (or one with
  // control characters) is refused with a log line and returns false. On the Linux desktop the link goes
  // to xdg-open, and when that later reports that nothing could open it, a log line is written and
  // `on_failure` runs on the main thread (in a later frame). Headless, the URL is only recorded and
  // logged (see SetHeadlessFailure). Main thread.
  static bool Open(const std::string& url, std::function<void()> on_failure = {});
  // Headless runs: every link handed on from now on is reported as one nothing could open, as a desktop
  // without a browser does (default false). For tests.
  static void SetHeadlessFailure(bool fails);
  // Headless runs record instead of opening (default false: the window opens through SDL).
  static void SetHeadless(bool headless);
  static bool Headless();
  // The URLs accepted while headless, oldest first.
  static std::vector<std::string> Opened();
  static void ClearOpened();
};

}  // namespace mw
