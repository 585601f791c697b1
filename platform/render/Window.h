#pragma once
// The desktop and mobile window: a resizable portrait SDL window (640 x 960 on the desktop) with an
// accelerated renderer (software when that fails, or on a desktop with no GPU, where GL would only be
// emulated on the CPU), showing the design screen letterboxed. It turns
// SDL events into engine input: mouse and touch as one primary pointer (SDL's mouse events made up
// from touches are dropped, so one touch is one press), further fingers as secondary touches, keys as
// device motion (U held: upside down; S: a shake; arrows: tilt); background/foreground and
// minimise/restore reach Engine::BroadcastPause from an event watch, so they run in time on mobile.
//
// Loop: either Run(after_frame), or per frame PumpEvents() (false once the window closed),
// Engine::Tick(NextDelta()) and Present().
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace mw {

class ArtLibrary;
class Renderer;

class Window {
 public:
  struct Options {
    std::string title = "Morwick";
    int width = 640;
    int height = 960;
    bool software = false;  // skip the accelerated renderer
  };

  Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Closes the window and its renderer.
  ~Window();

  // Starts SDL video ahead of Open, for the whole run (once; call it before the program starts any
  // thread, see Window.cpp). Open reports a failure to start it.
  static void StartVideo();
  // Starts SDL video, opens the window and its renderer, drawing art from `art` (not owned). False
  // with `error` set when no window can be made.
  bool Open(const Options& options, ArtLibrary& art, std::string* error = nullptr);
  // Closes the window (also done by the destructor); the video subsystem stops.
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Handles the pending events: queues input, applies device motion for the coming frame. False once
  // the window was closed or the application asked to quit.
  bool PumpEvents();
  // Seconds of real time since the previous call (the first call: one 60th), at most 0.1.
  float NextDelta();
  // Draws the frame and shows it; false when it would have looked as the last one (nothing shown).
  bool Present();
  // The frame loop: PumpEvents, Engine::Tick(NextDelta()), `after_frame` (return false to stop),
  // Present, until the window closes. While paused (minimised, in the background) the game does not
  // tick.
  void Run(const std::function<bool()>& after_frame = {});

  // The application is in the background or minimised.
  bool paused() const { return paused_; }
  // Asks the loop to end after this frame.
  void RequestQuit() { quit_ = true; }

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return sdl_renderer_; }
  Renderer* renderer() const { return renderer_.get(); }

  // Engine-internal and tests: handles one SDL event as PumpEvents would.
  void HandleEvent(const SDL_Event& e);

 private:
  static int SDLCALL Watch(void* self, SDL_Event* e);
  void SetPaused(bool paused);
  void Pointer(Vec2 design, int phase);  // 0 down, 1 move, 2 up
  void Finger(const SDL_TouchFingerEvent& f);
  void ApplyMotion();
  void Resized();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool video_started_ = false;
  bool watching_ = false;
  bool quit_ = false;
  bool paused_ = false;
  bool mouse_down_ = false;
  bool software_ = false;
  // touch: the finger that is the primary pointer, and small ids for the others
  bool primary_finger_active_ = false;
  SDL_FingerID primary_finger_ = 0;
  std::map<SDL_FingerID, int> secondary_;
  int next_secondary_ = 1;
  // device motion from the keys
  bool key_upside_down_ = false, key_left_ = false, key_right_ = false, key_up_ = false, key_down_ = false;
  int shake_frames_ = 0;
  Uint64 last_counter_ = 0;
};

}  // namespace mw
