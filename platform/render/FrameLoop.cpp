#include "platform/render/FrameLoop.h"

#include <SDL.h>

namespace mw {

void FrameLoop::Run(std::function<Frame()> frame, std::function<void(bool)>) {
  for (;;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const Frame done = frame();
    if (done == Frame::Stop) return;
    if (done == Frame::Paused) {
      SDL_Delay(50);
      continue;
    }
    if (done == Frame::Unpaced) {
      // no vsync to wait for (or nothing presented to wait on): keep to about 60 frames a second
      const double ms = double(SDL_GetPerformanceCounter() - start) * 1000 / SDL_GetPerformanceFrequency();
      if (ms < 16) SDL_Delay(static_cast<Uint32>(16 - ms));
    }
  }
}

}  // namespace mw
