/*
 * Keeps a bounded in-memory log and copies lines to stderr, a file and a listener. One mutex
 * guards all the shared state, and Write releases it before calling the listener.
 */
#include "platform/core/Log.h"

#include <deque>

namespace mw {
namespace {
struct LogState {
  std::mutex mutex;
  std::deque<Log::Entry> entries;
  LogLevel stderr_level = LogLevel::Warning;
  FILE* file = nullptr;
  std::function<void(LogLevel, const std::string&)> listener;
};
LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging may happen during exit
  return *state;
}
constexpr size_t kMaxEntries = 10000;
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "DEBUG";
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARN";
    case LogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

void Log::Write(LogLevel level, const std::string& text) {
  std::function<void(LogLevel, const std::string&)> listener;
  {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.push_back({level, text});
    // The 10,001st line pushes out the oldest.
    if (s.entries.size() > kMaxEntries) s.entries.pop_front();
    if (level >= s.stderr_level) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    if (s.file) {
      std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
      // Flushed per line so the file is current even if the process dies abruptly.
      std::fflush(s.file);
    }
    // Copied under the lock and called after it, so a listener may log or replace itself without
    // deadlocking on the non-recursive mutex. A listener that logs on every call would still
    // recurse.
    listener = s.listener;
  }
  if (listener) listener(level, text);
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().stderr_level = level;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The old file is closed first, so a failed open leaves no log file at all.
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
  return path.empty() || s.file;
}

std::vector<Log::Entry> Log::Entries() {
  std::lock_guard<std::mutex> lock(State().mutex);
  // The copy is built before the lock is released, so callers can iterate while other threads keep
  // writing.
  return {State().entries.begin(), State().entries.end()};
}

bool Log::Contains(const std::string& needle) {
  std::lock_guard<std::mutex> lock(State().mutex);
  for (const auto& e : State().entries)
    if (e.text.find(needle) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().entries.clear();
}

void Log::SetListener(std::function<void(LogLevel, const std::string&)> listener) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().listener = std::move(listener);
}

}  // namespace mw
