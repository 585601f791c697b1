/*
 * Guards one shared size and safe area with a mutex, copying values out under the lock.
 */
#include "platform/core/Screen.h"

#include <mutex>

namespace mw {
namespace {
struct ScreenState {
  std::mutex mutex;
  int width = Screen::kDesignWidth;
  int height = Screen::kDesignHeight;
  Screen::Rect safe_area{0, 0, Screen::kDesignWidth, Screen::kDesignHeight};
};
ScreenState& State() {
  // Never freed, so a thread still running at exit can use it.
  static ScreenState* state = new ScreenState();
  return *state;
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
  // A safe area set earlier is lost here, so call SetSafeArea after SetSize.
  State().safe_area = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

Screen::Rect Screen::SafeArea() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().safe_area;
}

void Screen::SetSafeArea(const Rect& area) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().safe_area = area;
}

void Screen::Reset() {
  // Takes no lock itself: SetSize locks, and the mutex is not recursive.
  SetSize(kDesignWidth, kDesignHeight);
}

}  // namespace mw
