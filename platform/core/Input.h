#pragma once
// Input of this frame: the primary pointer (mouse or first touch), touches with phases, and the
// device acceleration in g. The window or the play script queues raw events; BeginFrame applies them.
// Screen coordinates are design pixels (1280 x Screen::DesignHeight()), origin top-left, y down.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys a desktop player uses besides the pointer (the tilt keys drive the acceleration instead).
// Tab and Ctrl are held rather than pressed; Plus and Minus step the text size.
enum class Key { Escape, Enter, Space, H, M, N, Tab, Ctrl, Plus, Minus };

// The device gestures a stage can wait on.
enum class Gesture { TurnOver, Shake, Tilt };

struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 delta;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // The primary pointer went down in this frame.
  static bool PointerDown() { return down_; }
  // The primary pointer went up in this frame.
  static bool PointerUp() { return up_; }
  // The primary pointer is held (including the frame it went down).
  static bool PointerHeld() { return held_; }
  // Where the primary pointer is (or was last).
  static Vec2 PointerPosition() { return position_; }
  // How far it moved since the last frame.
  static Vec2 PointerDelta() { return delta_; }
  // Every touch this frame (multi-touch for pinch); the first is the primary pointer.
  static const std::vector<Touch>& touches() { return touches_; }
  // Device acceleration in g units (face up, upright: (0, -1, 0)).
  static Vec3 acceleration() { return acceleration_; }
  // Seconds of game time since the player last gave any input (a press, a move, a key, a tilt).
  static double IdleSeconds();

  // Queue a primary-pointer event for the next frame.
  static void QueuePointerDown(Vec2 screen);
  static void QueuePointerMove(Vec2 screen);
  static void QueuePointerUp(Vec2 screen);
  // Queue a secondary touch (id > 0) event; the primary pointer is touch 0.
  static void QueueTouch(int id, Vec2 screen, TouchPhase phase);
  // A key went down in this frame (one press per frame; auto-repeat is not a press).
  static bool KeyPressed(Key key) { return key_pressed_ && *key_pressed_ == key; }
  // Queue a key press for the next frame.
  static void QueueKey(Key key) { keys_.push_back(key); }
  // The key of a name as scripts and help texts write it ("Escape", "Enter", "Space", "H", "M", "N",
  // "Tab", "Ctrl", "Plus", "Minus").
  static std::optional<Key> KeyNamed(const std::string& name);
  // The key is held down now (the window and play scripts say when it goes down and up).
  static bool KeyHeld(Key key) { return (keys_held_ >> static_cast<int>(key)) & 1u; }
  static void SetKeyHeld(Key key, bool held) {
    const unsigned bit = 1u << static_cast<int>(key);
    keys_held_ = held ? keys_held_ | bit : keys_held_ & ~bit;
  }
  // Called by a component that watches for `gesture` this frame; AwaitedGesture reports it next frame.
  static void AwaitGesture(Gesture gesture) { awaited_now_ = gesture; }
  // The gesture something watched for in the last frame, if any.
  static std::optional<Gesture> AwaitedGesture() { return awaited_; }
  // Plays `gesture` through the acceleration from the next frame on, as a device making it would
  // (turned over for half a second, shaken to and fro, tilted), then gives the acceleration back.
  static void PlayGesture(Gesture gesture);
  // Whether the device has an accelerometer (the window asks the system; headless has none).
  static bool HasAccelerometer() { return has_accelerometer_; }
  static void SetHasAccelerometer(bool has) { has_accelerometer_ = has; }
  // Sets the acceleration from now on.
  static void SetAcceleration(Vec3 g) { acceleration_ = g; }
  // Applies queued events for this frame: at most one down and one up of the primary pointer per
  // frame, so a press and release queued together land in consecutive frames.
  static void BeginFrame();
  // Clears everything (tests, a fresh engine).
  static void Reset();

 private:
  enum class Kind { Down, Move, Up, Touch };
  // One frame of the gesture being played, or the acceleration given back after its last frame.
  static void PlayGestureFrame();
  struct Event {
    Kind kind;
    Vec2 pos;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
  };
  static inline std::deque<Event> queue_;
  static inline bool down_ = false, up_ = false, held_ = false;
  static inline Vec2 position_{640, 960};
  static inline Vec2 delta_;
  static inline std::vector<Touch> touches_;
  static inline Vec3 acceleration_{0, -1, 0};
  static inline Vec3 rest_acceleration_{0, -1, 0};  // the device's pose as of the last frame
  static inline double last_input_ = 0;             // game time of the last input
  static inline std::deque<Key> keys_;
  static inline std::optional<Gesture> awaited_now_, awaited_;
  static inline std::optional<Gesture> playing_;
  static inline int gesture_frames_ = 0;
  static inline Vec3 base_acceleration_{0, -1, 0};
  static inline bool has_accelerometer_ = false;
  static inline std::optional<Key> key_pressed_;
  static inline unsigned keys_held_ = 0;
};

}  // namespace mw
