/*
 * Turns raw events queued between frames into one consistent picture of pointer, touches,
 * acceleration and keys. The queue methods only append; BeginFrame ages the previous frame's
 * touches, then applies events in arrival order until one has to wait, which holds back everything
 * behind it until the next frame. Played gestures overwrite the same acceleration that readers
 * poll and restore it afterwards. All state is static and unlocked, so callers share one thread.
 */
#include "platform/core/Input.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace mw {

void Input::QueuePointerDown(Vec2 s) {
  queue_.push_back({Kind::Down, s});
}
void Input::QueuePointerMove(Vec2 s) {
  queue_.push_back({Kind::Move, s});
}
void Input::QueuePointerUp(Vec2 s) {
  queue_.push_back({Kind::Up, s});
}
void Input::QueueTouch(int id, Vec2 s, TouchPhase phase) {
  queue_.push_back({Kind::Touch, s, id, phase});
}

double Input::IdleSeconds() {
  return Time::time() - last_input_;
}

void Input::BeginFrame() {
  // The pose is compared before PlayGestureFrame changes it, so a played gesture counts as input
  // one frame later.
  if (!queue_.empty() || !keys_.empty() || acceleration_ != rest_acceleration_) last_input_ = Time::time();
  rest_acceleration_ = acceleration_;
  Vec2 before = position_;
  down_ = up_ = false;
  // age the touches of the last frame
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  // A finished touch stays listed for one whole frame so readers
                                  // can see how it ended.
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  auto touch = [](int id) -> Touch* {
    for (Touch& t : touches_)
      if (t.id == id) return &t;
    return nullptr;
  };
  while (!queue_.empty()) {
    Event e = queue_.front();
    if (e.kind == Kind::Down) {
      // Breaking before pop_front keeps the event queued. With Down and Up queued together, this
      // frame applies Down and the next applies Up.
      if (down_ || up_) break;  // one transition per frame
      down_ = held_ = true;
      position_ = e.pos;
      touches_.insert(touches_.begin(), Touch{0, e.pos, {}, TouchPhase::Began});
    } else if (e.kind == Kind::Up) {
      if (up_ || down_) break;
      up_ = true;
      held_ = false;
      position_ = e.pos;
      if (Touch* t = touch(0)) {
        t->delta = e.pos - t->position;
        t->position = e.pos;
        t->phase = TouchPhase::Ended;
      }
    } else if (e.kind == Kind::Move) {
      position_ = e.pos;
      if (Touch* t = touch(0); t && t->phase != TouchPhase::Ended) {
        t->delta = t->delta + (e.pos - t->position);
        t->position = e.pos;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      }
    } else {
      Touch* t = touch(e.id);
      if (e.phase == TouchPhase::Began && !t) {
        touches_.push_back(Touch{e.id, e.pos, {}, TouchPhase::Began});
      } else if (t) {
        // Moves merge into the new touch's delta while its phase stays Began; an end waits a
        // frame, when ageing has made the phase Stationary.
        if (t->phase == TouchPhase::Began && e.phase != TouchPhase::Moved) break;  // let Began be seen
        t->delta = t->delta + (e.pos - t->position);
        t->position = e.pos;
        if (t->phase != TouchPhase::Began) t->phase = e.phase;
      }
    }
    queue_.pop_front();
  }
  delta_ = position_ - before;
  // Shifting here gives watchers a whole frame to call AwaitGesture; a watch not renewed
  // disappears after one frame.
  awaited_ = awaited_now_;
  awaited_now_.reset();
  PlayGestureFrame();
  key_pressed_.reset();
  if (!keys_.empty()) {
    key_pressed_ = keys_.front();
    keys_.pop_front();
  }
}

namespace {
constexpr int kGestureFrames = 30;  // half a second at 60 frames per second
constexpr float kShakeG = 2.0f;
constexpr float kTiltG = 0.6f;
}  // namespace

void Input::PlayGesture(Gesture gesture) {
  // Saved only when nothing is playing, otherwise a second gesture would record the first one's
  // pose as the one to restore.
  if (!playing_) base_acceleration_ = acceleration_;
  playing_ = gesture;
  gesture_frames_ = kGestureFrames;
}

void Input::PlayGestureFrame() {
  if (!playing_) return;
  // From 30, calls 1 to 30 set a pose and call 31 restores the saved acceleration.
  if (gesture_frames_-- <= 0) {
    acceleration_ = base_acceleration_;
    playing_.reset();
    return;
  }
  switch (*playing_) {
    case Gesture::TurnOver:
      acceleration_ = {0, 1, 0};
      break;
    case Gesture::Shake:
      // The counter is already decremented: 29 gives -2 g, 28 gives +2 g, alternating each frame.
      acceleration_ = {gesture_frames_ % 2 == 0 ? kShakeG : -kShakeG, -1, 0};
      break;
    case Gesture::Tilt:
      acceleration_ = {kTiltG, -1, 0};
      break;
  }
}

std::optional<Key> Input::KeyNamed(const std::string& name) {
  static const std::pair<const char*, Key> kNames[] = {
      {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Space", Key::Space}, {"H", Key::H},
      {"M", Key::M},           {"N", Key::N},         {"Tab", Key::Tab},     {"Ctrl", Key::Ctrl},
      {"Plus", Key::Plus},     {"Minus", Key::Minus}};
  for (const auto& [n, key] : kNames)
    if (name == n) return key;
  return std::nullopt;
}

// Leaves has_accelerometer_ as it was; base_acceleration_ is saved again by the next PlayGesture.
void Input::Reset() {
  queue_.clear();
  down_ = up_ = held_ = false;
  position_ = {640, 960};
  delta_ = {};
  touches_.clear();
  acceleration_ = {0, -1, 0};
  keys_.clear();
  keys_held_ = 0;
  key_pressed_.reset();
  awaited_now_.reset();
  awaited_.reset();
  playing_.reset();
  gesture_frames_ = 0;
  last_input_ = 0;
  rest_acceleration_ = acceleration_;
}

}  // namespace mw
