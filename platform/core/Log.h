#pragma once
// Debug log of the engine layer: levels, stderr, an optional file and an in-memory buffer that tests read.
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace mw {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };

  // Writes one line at the given level; safe from any thread.
  static void Write(LogLevel level, const std::string& text);
  // Shorthands for Write.
  static void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
  static void Info(const std::string& text) { Write(LogLevel::Info, text); }
  static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  static void Error(const std::string& text) { Write(LogLevel::Error, text); }

  // Lowest level copied to stderr (default Warning; Info with --verbose).
  static void SetStderrLevel(LogLevel level);
  // Also appends every line to this file (empty path closes it); false when it cannot be opened.
  static bool SetFile(const std::string& path);
  // A copy of the in-memory buffer (at most the last 10,000 lines).
  static std::vector<Entry> Entries();
  // True when some buffered line contains `needle`.
  static bool Contains(const std::string& needle);
  // Empties the in-memory buffer.
  static void Clear();
  // Called for every line on the writing thread (the trace uses it); empty to remove.
  static void SetListener(std::function<void(LogLevel, const std::string&)> listener);
  // "DEBUG", "INFO", "WARN", "ERROR".
  static const char* LevelName(LogLevel level);
};

}  // namespace mw
