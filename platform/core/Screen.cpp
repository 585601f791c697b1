/*
 * Keeps the real screen's size, safe area and tall switch in one process-wide state behind a
 * mutex. The design height is derived from the size and the switch: changing either recomputes it
 * before the lock is released, so it stays in step with both. Readers of that height skip the lock
 * through an atomic.
 */
#include "platform/core/Screen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace mw {
namespace {
struct ScreenState {
  std::mutex mutex;
  int width = Screen::kDesignWidth;
  int height = Screen::kDesignHeight;
  Screen::Rect safe_area{0, 0, Screen::kDesignWidth, Screen::kDesignHeight};
  bool tall = false;
  // written under the lock, read without it: hit tests and layouts ask for it many times a frame
  std::atomic<int> design_height{Screen::kDesignHeight};
};
// Never deleted, so calls made while statics are being destroyed still find a live mutex.
ScreenState& State() {
  static ScreenState* state = new ScreenState();
  return *state;
}
// (under the state's lock)
void Follow(ScreenState& s) {
  s.design_height.store(s.tall ? Screen::TallDesignHeight(s.width, s.height) : Screen::kDesignHeight,
                        std::memory_order_relaxed);
}
}  // namespace

int Screen::Width() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().width;
}

int Screen::Height() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().height;
}

void Screen::SetSize(int width, int height) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().width = width;
  State().height = height;
  // A new size drops any insets set earlier, so SetSafeArea has to come after SetSize.
  State().safe_area = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
  Follow(State());
}

Screen::Rect Screen::SafeArea() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().safe_area;
}

void Screen::SetSafeArea(const Rect& area) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().safe_area = area;
}

int Screen::DesignHeight() {
  return State().design_height.load(std::memory_order_relaxed);
}

int Screen::TallDesignHeight(int width, int height) {
  if (width <= 0 || height <= 0) return kDesignHeight;
  // A 1080 x 2400 screen gives 1280 * 2400 / 1080 = 2844.4, so 2844; a 1600 x 1200 one gives 960,
  // raised to 1920.
  const double h = std::round(static_cast<double>(kDesignWidth) * height / width);
  return static_cast<int>(
      std::clamp(h, static_cast<double>(kDesignHeight), static_cast<double>(kMaxDesignHeight)));
}

void Screen::SetTall(bool on) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().tall = on;
  Follow(State());
}

bool Screen::Tall() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().tall;
}

void Screen::Reset() {
  // Both calls take the lock themselves; it must not be held here, as std::mutex is not recursive.
  SetTall(false);
  SetSize(kDesignWidth, kDesignHeight);
}

}  // namespace mw
