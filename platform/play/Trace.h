#pragma once
// The event trace of headless runs: one line per event ("scene NAME", "sound NAME", ...), prefixed with the
// game time. Lines are always kept (the last 100,000) so play scripts and tests can read them; printing
// to stdout, and copying log lines in as "log LEVEL TEXT", happen only while tracing is on.
// Safe from any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Trace {
 public:
  // Turns printing on or off; on, every log line is traced as "log LEVEL TEXT" (takes Log's listener).
  static void Enable(bool on);
  static bool Enabled();
  // Records "<time> <line>" with the game time to three decimals, and prints it while enabled.
  static void Emit(const std::string& line);
  // Every kept line, oldest first, as printed ("12.345 sound Door").
  static std::vector<std::string> Lines();
  // Lines emitted since the program started (or the last Clear), including ones no longer kept.
  static uint64_t Count();
  // The kept lines whose number (0-based, counting from the start or the last Clear) is `first` or later;
  // `next` receives the number the next line will get, to pass as `first` later.
  static std::vector<std::string> LinesSince(uint64_t first, uint64_t* next = nullptr);
  // Forgets every line and restarts the count.
  static void Clear();
};

}  // namespace mw
