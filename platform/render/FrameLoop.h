#pragma once
// Who calls the window's frames: a loop on this thread on the desktop; the browser's animation frames on
// the web, where a page must not block (and there is no ASYNCIFY to pretend it does).
#include <functional>

namespace mw {

class FrameLoop {
 public:
  // What a frame did, so the loop can pace the next one.
  enum class Frame {
    Shown,    // drew and presented, waiting for the display (vsync) where there is one
    Unpaced,  // nothing waited for the display (software renderer, or nothing drawn)
    Paused,   // the application is in the background: nothing ticked
    Stop,     // end the loop
  };

  // Calls `frame` once per frame until it returns Stop; `pause(true|false)` when the page is hidden or
  // shown (web only; the desktop window hears that from SDL). Desktop: returns after the Stop, keeping
  // unpaced frames to about 60 a second and idling 50 ms per paused frame. Web: never returns; the
  // caller's stack, with everything `frame` refers to, stays as it is while the browser calls the frames.
  static void Run(std::function<Frame()> frame, std::function<void(bool)> pause);
};

}  // namespace mw
