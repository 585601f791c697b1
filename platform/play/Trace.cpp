/*
 * Stamps each event with the game time, keeps it in a bounded queue and, while enabled, prints it
 * at once. One mutex guards the flag, the queue and the count. The count keeps rising when old
 * lines are dropped, so a reader can resume by number through LinesSince.
 */
#include "platform/play/Trace.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace mw {
namespace {
constexpr size_t kMaxLines = 100000;

struct TraceState {
  std::mutex mutex;
  bool enabled = false;
  std::deque<std::string> lines;
  uint64_t count = 0;  // lines emitted; lines.front() is number count - lines.size()
};
TraceState& State() {
  static TraceState* state = new TraceState();  // never destroyed: threads may still log during exit
  return *state;
}
}  // namespace

// The lock is released before the listener changes, so the trace mutex is not held during the call
// into Log; the listener itself takes that mutex through Emit.
void Trace::Enable(bool on) {
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().enabled = on;
  }
  if (!on) {
    Log::SetListener(nullptr);
    return;
  }
  Log::SetListener([](LogLevel level, const std::string& text) {
    Emit(std::string("log ") + Log::LevelName(level) + " " + text);
  });
}

bool Trace::Enabled() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().enabled;
}

void Trace::Emit(const std::string& line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", Time::time());
  // One event, one line: line breaks inside it are written as \n and \r.
  std::string full = stamp;
  full.reserve(full.size() + line.size());
  for (char c : line) {
    if (c == '\n')
      full += "\\n";
    else if (c == '\r')
      full += "\\r";
    else
      full += c;
  }
  TraceState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.enabled) {
    // under the lock, so lines from different threads never interleave
    std::fwrite(full.data(), 1, full.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  s.lines.push_back(std::move(full));
  ++s.count;
  if (s.lines.size() > kMaxLines) s.lines.pop_front();
}

std::vector<std::string> Trace::Lines() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return {State().lines.begin(), State().lines.end()};
}

uint64_t Trace::Count() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().count;
}

std::vector<std::string> Trace::LinesSince(uint64_t first, uint64_t* next) {
  TraceState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Read under the same lock as the lines, so a caller that resumes from it neither misses nor
  // repeats one.
  if (next) *next = s.count;
  uint64_t oldest = s.count - s.lines.size();
  // With 100500 emitted and 100000 kept, `oldest` is 500: a `first` of 700 skips 200 lines, and
  // one of 10 skips none.
  size_t skip = first > oldest ? static_cast<size_t>(first - oldest) : 0;
  if (skip >= s.lines.size()) return {};
  return {s.lines.begin() + static_cast<std::ptrdiff_t>(skip), s.lines.end()};
}

void Trace::Clear() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().lines.clear();
  // Numbers handed out earlier no longer fit after this.
  State().count = 0;
}

}  // namespace mw
