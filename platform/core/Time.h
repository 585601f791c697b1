#pragma once
// Game time. The window advances it from a real clock, headless runs by a fixed 1/60 s step;
// nothing else in the game reads the OS clock.
namespace mw {

class Time {
 public:
  // Seconds of game time since start (at the start of this frame).
  static double time() { return time_; }
  // Seconds between the previous frame and this one.
  static float deltaTime() { return delta_; }
  // Frames started so far; the first frame is 1.
  static long frameCount() { return frames_; }
  // Starts a new frame `dt` seconds after the previous one (the engine loop calls this).
  static void BeginFrame(float dt) {
    delta_ = dt;
    time_ += dt;
    ++frames_;
  }
  // Back to zero (tests and a fresh engine).
  static void Reset() {
    time_ = 0;
    delta_ = 0;
    frames_ = 0;
  }

 private:
  static inline double time_ = 0;
  static inline float delta_ = 0;
  static inline long frames_ = 0;
};

}  // namespace mw
