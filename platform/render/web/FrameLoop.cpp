// The web: frames on the browser's animation frame. Run leaves through Emscripten's unwind and keeps the
// runtime alive; the stack pointer is then left where Run was called, below the caller's frames, so that
// the locals the frames refer to (the window, the art library, the audio player of the game's set-up)
// are never overwritten.
#include "platform/render/FrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace mw {
namespace {

std::function<FrameLoop::Frame()>& FrameFunction() {
  static auto* f = new std::function<FrameLoop::Frame()>();
  return *f;
}
std::function<void(bool)>& PauseFunction() {
  static auto* f = new std::function<void(bool)>();
  return *f;
}

// The page's safe area (notch, home indicator) as the game's screen rectangle, when the page knows one.
void UpdateSafeArea() {
  // clang-format off
  double insets[4] = {0, 0, 0, 0};  // top, right, bottom, left in canvas pixels
  for (int i = 0; i < 4; ++i)
    insets[i] = EM_ASM_DOUBLE({ return Module.mwSafeInsets ? Module.mwSafeInsets()[$0] : 0; }, i);
  // clang-format on
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  const Screen::Rect area{static_cast<float>(insets[3]), static_cast<float>(insets[2]),
                          w - static_cast<float>(insets[1] + insets[3]),
                          h - static_cast<float>(insets[0] + insets[2])};
  if (area.width > 0 && area.height > 0 && !(area == Screen::SafeArea())) Screen::SetSafeArea(area);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (PauseFunction()) PauseFunction()(e->hidden != 0);
  return EM_FALSE;
}

}  // namespace
}  // namespace mw

// One animation frame; 0 once the loop is to end. Called by the animation-frame loop below.
extern "C" EMSCRIPTEN_KEEPALIVE int mw_web_frame() {
  try {
    mw::UpdateSafeArea();
    return mw::FrameFunction()() == mw::FrameLoop::Frame::Stop ? 0 : 1;
  } catch (const std::exception& e) {
    mw::Log::Error(std::string("the frame loop stopped: ") + e.what());
  } catch (...) {
    mw::Log::Error("the frame loop stopped");
  }
  return 0;
}

// The page was hidden (1) or shown (0), for the page's own handlers.
extern "C" EMSCRIPTEN_KEEPALIVE void mw_web_visibility(int hidden) {
  if (mw::PauseFunction()) mw::PauseFunction()(hidden != 0);
}

namespace mw {

void FrameLoop::Run(std::function<Frame()> frame, std::function<void(bool)> pause) {
  FrameFunction() = std::move(frame);
  PauseFunction() = std::move(pause);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
  // (JavaScript, so that nothing of this runs on the C stack it moves)
  // From the moment the unwind is over, every entry into the game (an animation frame, SDL's event
  // handlers, the page's calls) starts below this point, so that nothing overwrites the frames above.
  EM_ASM({
    var deep = stackSave();
    Module.mwFrames = 0;
    function step() {
      var more = _mw_web_frame();
      if (++Module.mwFrames == 1) Module.mwFirstFrame = performance.now();
      if (more) requestAnimationFrame(step);
    }
    Promise.resolve().then(function() {
      stackRestore(deep);
      requestAnimationFrame(step);
    });
  });
  emscripten_exit_with_live_runtime();
}

}  // namespace mw
