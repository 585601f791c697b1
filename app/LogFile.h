#pragma once
// Where a run's log lines go besides stderr: morwick.log beside the preference store in the per-user
// folder (on Linux $XDG_DATA_HOME/morwick/), or the file that MORWICK_LOG names (set and empty: none).
// Window runs write it by default; headless runs (tests, benchmarks) only when MORWICK_LOG asks.
#include <cstdint>
#include <string>

class LogFile {
 public:
  // A log file past this size is moved aside to NAME.1 when a run opens it, so two runs' worth stay.
  static constexpr std::uintmax_t kKeepBytes = 1u << 20;

  // The file this run logs to, "" for none.
  static std::string PathFor(bool headless);
  // Starts logging into `path` (nothing when empty): a file past kKeepBytes is moved aside first; a
  // file that cannot be opened is said on stderr and the run goes on without one. Mode 0600.
  static void Open(const std::string& path);
};
