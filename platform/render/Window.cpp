#include "platform/render/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/DeviceMotion.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Renderer.h"

namespace mw {
namespace {

// The desktop keys the game reads through Input (a phone's back button counts as Esc).
std::optional<Key> GameKeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_h:
      return Key::H;
    case SDLK_m:
      return Key::M;
    case SDLK_n:
      return Key::N;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // the plus key without Shift
    case SDLK_KP_PLUS:
      return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::Minus;
    default:
      return std::nullopt;
  }
}
// A Linux desktop with no GPU device (a server, a virtual display) has only a GL emulated on the CPU.
// There SDL's software renderer, writing straight into the window's framebuffer, draws our frames
// several times faster and without the GL driver's 85 MB. Elsewhere the GPU is assumed.
bool NoGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0 ||
        e.path().filename().string().rfind("card", 0) == 0)
      return false;
  return !std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return false;
#endif
}
constexpr float kMaxDelta = 0.1f;
constexpr int kShakeFrames = 8;  // four swings right and left
constexpr float kShakeG = 3.0f;  // well past any shake threshold
constexpr float kTiltG = 0.6f;
}  // namespace

Window::Window() = default;
Window::~Window() {
  Close();
}

namespace {
void SetVideoHints() {
  // one stream of input: a mouse must not also produce touches (on by default on some mobiles)
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
}
}  // namespace

// X's input method, opened as SDL video starts, reads the locale's compose table one character at a
// time; once a process has started a thread, the C library locks its stream for every character,
// which makes that the biggest cost of the start (about 60 M instructions instead of 49 M). So the
// program starts video before its first worker, and Open then finds it started.
void Window::StartVideo() {
  static bool started = false;
  if (started) return;
  started = true;
  SetVideoHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    Log::Info(std::string("window: SDL video does not start yet (") + SDL_GetError() + ")");
}

bool Window::Open(const Options& options, ArtLibrary& art, std::string* error) {
  Close();
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    Close();
    return false;
  };
  SetVideoHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("window: cannot start SDL video");
  video_started_ = true;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return fail("window: cannot open a window");
  software_ = options.software;
  if (!software_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && NoGpu()) {  // (a driver asked for is left to SDL)
    Log::Info("window: no GPU here; drawing in software");
    software_ = true;
  }
  // a software renderer draws into the window's own framebuffer, not through a GL texture
  if (software_) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (!software_) {
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_renderer_) {
      Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                   "); drawing in software");
      software_ = true;
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
  }
  if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_renderer_) return fail("window: cannot make a renderer");
  if (SDL_RendererInfo info; SDL_GetRendererInfo(sdl_renderer_, &info) == 0)
    Log::Info(std::string("window: drawing with SDL's ") + info.name + " renderer");
  // a window taller than 2:3 (a phone's screen, a resized desktop window) is used to its edges
  Screen::SetTall(true);
  renderer_ = std::make_unique<Renderer>(sdl_renderer_, art);
  SDL_AddEventWatch(&Window::Watch, this);
  watching_ = true;
  quit_ = paused_ = mouse_down_ = primary_finger_active_ = false;
  secondary_.clear();
  last_counter_ = 0;
  Resized();
  return true;
}

void Window::Close() {
  if (watching_) SDL_DelEventWatch(&Window::Watch, this);
  watching_ = false;
  renderer_.reset();
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  sdl_renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  video_started_ = false;
}

int SDLCALL Window::Watch(void* self, SDL_Event* e) {
  // runs as the event is raised, not when the queue is read: a mobile system may suspend the app
  // before the next frame
  auto* w = static_cast<Window*>(self);
  switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
      w->SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      w->SetPaused(false);
      break;
    case SDL_APP_TERMINATING:
      w->quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (w->window_ && e->window.windowID == SDL_GetWindowID(w->window_)) {
        if (e->window.event == SDL_WINDOWEVENT_MINIMIZED)
          w->SetPaused(true);
        else if (e->window.event == SDL_WINDOWEVENT_RESTORED)
          w->SetPaused(false);
      }
      break;
    default:
      break;
  }
  return 0;
}

void Window::SetPaused(bool paused) {
  if (paused_ == paused) return;  // a restore from maximised is not a resume
  paused_ = paused;
  Engine::BroadcastPause(paused);
}

void Window::Resized() {
  if (renderer_) renderer_->Invalidate();
  int w = 0, h = 0;
  if (sdl_renderer_ && SDL_GetRendererOutputSize(sdl_renderer_, &w, &h) == 0 && w > 0 && h > 0)
    Screen::SetSize(w, h);
  if (renderer_) renderer_->FollowDesignHeight();
}

void Window::Pointer(Vec2 p, int phase) {
  if (phase == 0)
    Input::QueuePointerDown(p);
  else if (phase == 1)
    Input::QueuePointerMove(p);
  else
    Input::QueuePointerUp(p);
}

void Window::Finger(const SDL_TouchFingerEvent& f) {
  // With a logical size SDL already gives finger positions as fractions of the letterboxed design area
  // (as it maps mouse positions to design pixels), so scaling by the design size finishes the job.
  Vec2 p{f.x * Screen::kDesignWidth, f.y * static_cast<float>(Screen::DesignHeight())};
  bool primary = primary_finger_active_ && f.fingerId == primary_finger_;
  if (f.type == SDL_FINGERDOWN) {
    if (!primary_finger_active_ && !mouse_down_ && !secondary_.count(f.fingerId)) {
      primary_finger_active_ = true;
      primary_finger_ = f.fingerId;
      Pointer(p, 0);
      return;
    }
    if (primary || secondary_.count(f.fingerId)) return;
    int id = 1;
    for (bool taken = true; taken; ++id) {
      taken = false;
      for (auto& [finger, sid] : secondary_)
        if (sid == id) taken = true;
      if (!taken) break;
    }
    secondary_[f.fingerId] = id;
    Input::QueueTouch(id, p, TouchPhase::Began);
    return;
  }
  if (primary) {
    if (f.type == SDL_FINGERMOTION) {
      Pointer(p, 1);
    } else {
      Pointer(p, 2);
      primary_finger_active_ = false;
    }
    return;
  }
  auto it = secondary_.find(f.fingerId);
  if (it == secondary_.end()) return;
  Input::QueueTouch(it->second, p, f.type == SDL_FINGERMOTION ? TouchPhase::Moved : TouchPhase::Ended);
  if (f.type == SDL_FINGERUP) secondary_.erase(it);
}

void Window::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE)
        quit_ = true;
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Resized();
      else if ((e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) &&
               renderer_)
        renderer_->Invalidate();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) renderer_->Invalidate();  // the kept frame's texture lost what it held
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // mouse events SDL makes up from touches would press a second time
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (primary_finger_active_ || mouse_down_) break;
        mouse_down_ = true;
        Pointer({float(e.button.x), float(e.button.y)}, 0);
      } else if (mouse_down_) {
        mouse_down_ = false;
        Pointer({float(e.button.x), float(e.button.y)}, 2);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || primary_finger_active_) break;
      Pointer({float(e.motion.x), float(e.motion.y)}, 1);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      Finger(e.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (auto key = GameKeyOf(e.key.keysym.sym); key && down && !e.key.repeat) Input::QueueKey(*key);
      switch (e.key.keysym.sym) {
        case SDLK_TAB:
          Input::SetKeyHeld(Key::Tab, down);
          break;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
          Input::SetKeyHeld(Key::Ctrl, down);
          break;
        case SDLK_u:
          key_upside_down_ = down;
          break;
        case SDLK_s:
          if (down && !e.key.repeat) shake_frames_ = kShakeFrames;
          break;
        case SDLK_LEFT:
          key_left_ = down;
          break;
        case SDLK_RIGHT:
          key_right_ = down;
          break;
        case SDLK_UP:
          key_up_ = down;
          break;
        case SDLK_DOWN:
          key_down_ = down;
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

void Window::ApplyMotion() {
  // a sensor that answers (a phone's browser) is the device itself; the keys stand in for one
  if (std::optional<Vec3> sensed = DeviceMotion::Reading()) {
    Input::SetHasAccelerometer(true);
    Input::SetAcceleration(*sensed);
    return;
  }
  Vec3 g{0, -1, 0};
  if (key_left_) g.x -= kTiltG;
  if (key_right_) g.x += kTiltG;
  if (key_up_) g.z -= kTiltG;
  if (key_down_) g.z += kTiltG;
  if (key_upside_down_) g.y = 1;
  if (shake_frames_ > 0) {
    g.x = shake_frames_ % 2 == 0 ? kShakeG : -kShakeG;
    --shake_frames_;
  }
  Input::SetAcceleration(g);
}

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  ApplyMotion();
  return !quit_ && window_;
}

float Window::NextDelta() {
  Uint64 now = SDL_GetPerformanceCounter();
  float dt = last_counter_ == 0
                 ? 1.0f / 60
                 : static_cast<float>(double(now - last_counter_) / SDL_GetPerformanceFrequency());
  last_counter_ = now;
  return std::clamp(dt, 0.0f, kMaxDelta);
}

bool Window::Present() {
  if (!renderer_ || !renderer_->DrawFrame()) return false;
  SDL_RenderPresent(sdl_renderer_);
  return true;
}

void Window::Run(const std::function<bool()>& after_frame) {
  // Benchmarks: MW_FRAME_LOG names a file that gets one line per frame, "frame wall_ns
  // work_ms loads tick_ms draw_ms present_ms drawn": the wall clock (ns since the epoch) once the frame
  // is presented, the time the frame took from its tick to the end of the present, how many scenes were
  // loaded in its tick, that time split into the tick, the drawing and the present, and whether the
  // frame was drawn and presented at all (0: it would have looked as the last one).
  FILE* frame_log = nullptr;
  if (const char* path = std::getenv("MW_FRAME_LOG"); path && *path) frame_log = std::fopen(path, "w");
  int loads = 0;
  int load_listener =
      frame_log ? SceneManager::AddLoadedListener([&loads](Scene&, LoadMode) { ++loads; }) : 0;
  long frame = 0;
  FrameLoop::Run(
      [&]() {
        if (!PumpEvents()) return FrameLoop::Frame::Stop;
        Uint64 start = SDL_GetPerformanceCounter();
        float dt = NextDelta();
        if (paused_) return FrameLoop::Frame::Paused;
        Engine::Tick(dt);
        if (after_frame && !after_frame()) return FrameLoop::Frame::Stop;
        Uint64 ticked = SDL_GetPerformanceCounter();
        bool drew = renderer_ && renderer_->DrawFrame();
        Uint64 drawn = SDL_GetPerformanceCounter();
        if (drew) SDL_RenderPresent(sdl_renderer_);
        if (frame_log) {
          long long wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
          Uint64 now = SDL_GetPerformanceCounter();
          auto ms = [](Uint64 a, Uint64 b) { return double(b - a) * 1000 / SDL_GetPerformanceFrequency(); };
          std::fprintf(frame_log, "%ld %lld %.3f %d %.3f %.3f %.3f %d\n", frame++, wall, ms(start, now),
                       loads, ms(start, ticked), ms(ticked, drawn), ms(drawn, now), drew ? 1 : 0);
          std::fflush(frame_log);
          loads = 0;
        }
        return software_ || !drew ? FrameLoop::Frame::Unpaced : FrameLoop::Frame::Shown;
      },
      [this](bool hidden) {
        SetPaused(hidden);
        // the browser may have dropped what the canvas showed: draw the kept frame again
        if (!hidden && renderer_) renderer_->Invalidate();
      });
  if (frame_log) {
    SceneManager::RemoveLoadedListener(load_listener);
    std::fclose(frame_log);
  }
}

}  // namespace mw
