// The window's input on SDL's dummy video driver (no display): events pushed as the system would.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Window.h"

using namespace mw;

namespace {
struct PauseRecorder : Component {
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("Win");
    Window::Options o;
    o.width = 1000;  // wider than the design: 180-pixel bars left and right, scale 0.5
    o.height = 960;
    o.software = true;
    std::string error;
    ASSERT_TRUE(window.Open(o, art, &error)) << error;
  }
  void TearDown() override {
    window.Close();
    Engine::Shutdown();
  }
  // One frame as the loop runs it.
  void Frame() {
    window.PumpEvents();
    Engine::Tick(1.0f / 60);
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(window.sdlWindow());
    Push(e);
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(window.sdlWindow());
    Push(e);
  }
  void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
  }
  ArtLibrary art{std::string(MW_SOURCE_DIR) + "/tests/data/art"};
  Window window;
};
}  // namespace

TEST_F(WindowTest, MouseAndTouchLandInDesignPixelsThroughTheLetterbox) {
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 480);  // the window's centre
  Frame();
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_NEAR(Input::PointerPosition().x, 640, 1);
  EXPECT_NEAR(Input::PointerPosition().y, 960, 1);
  Mouse(SDL_MOUSEBUTTONUP, 500, 480);
  Frame();
  EXPECT_TRUE(Input::PointerUp());

  // a finger 200 pixels from the window's left and a quarter down: 20 pixels into the design area
  Finger(SDL_FINGERDOWN, 7, 0.2f, 0.25f);
  Frame();
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_NEAR(Input::PointerPosition().x, 40, 1);
  EXPECT_NEAR(Input::PointerPosition().y, 480, 1);
  Finger(SDL_FINGERUP, 7, 0.2f, 0.25f);
  Frame();
  EXPECT_TRUE(Input::PointerUp());
}

TEST_F(WindowTest, OneTouchIsOnePressAndMoreFingersAreTouches) {
  // SDL reports a touch and also a mouse press it makes up from it
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 500, 480, SDL_TOUCH_MOUSEID);
  int downs = 0, ups = 0;
  for (int i = 0; i < 6; ++i) {
    Frame();
    downs += Input::PointerDown();
    ups += Input::PointerUp();
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  // a second finger while the first is down is a secondary touch, not a new press
  Finger(SDL_FINGERDOWN, 10, 0.3f, 0.5f);
  Finger(SDL_FINGERDOWN, 11, 0.7f, 0.5f);
  Frame();
  Frame();
  ASSERT_EQ(Input::touches().size(), 2u);
  EXPECT_EQ(Input::touches()[0].id, 0);
  EXPECT_EQ(Input::touches()[1].id, 1);
  EXPECT_TRUE(Input::PointerHeld());
  Finger(SDL_FINGERUP, 11, 0.7f, 0.5f);
  Finger(SDL_FINGERUP, 10, 0.3f, 0.5f);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(Input::touches().empty());
  EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(WindowTest, KeysMoveTheDevice) {
  Frame();
  EXPECT_EQ(Input::acceleration(), (Vec3{0, -1, 0}));
  Key(SDL_KEYDOWN, SDLK_u);
  Frame();
  EXPECT_FLOAT_EQ(Input::acceleration().y, 1);  // upside down while held
  Key(SDL_KEYUP, SDLK_u);
  Frame();
  EXPECT_FLOAT_EQ(Input::acceleration().y, -1);

  Key(SDL_KEYDOWN, SDLK_s);
  int right = 0, left = 0;
  for (int i = 0; i < 12; ++i) {
    Frame();
    right += Input::acceleration().x > 2;
    left += Input::acceleration().x < -2;
  }
  EXPECT_GE(right, 3);
  EXPECT_EQ(right, left);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0);  // the burst is over

  Key(SDL_KEYDOWN, SDLK_LEFT);
  Frame();
  EXPECT_LT(Input::acceleration().x, -0.3f);
  Key(SDL_KEYUP, SDLK_LEFT);
  Frame();
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0);
}

TEST_F(WindowTest, BackgroundAndMinimisePauseOnceAndQuitEndsTheLoop) {
  auto* rec = SceneManager::CreateObject("listener")->AddComponent<PauseRecorder>();
  auto window_event = [this](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window.sdlWindow());
    Push(e);
  };
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  Push(bg);
  // reached before any frame reads the queue
  EXPECT_EQ(rec->calls, (std::vector<bool>{true}));
  EXPECT_TRUE(window.paused());
  SDL_Event fg{};
  fg.type = SDL_APP_DIDENTERFOREGROUND;
  Push(fg);
  window_event(SDL_WINDOWEVENT_MINIMIZED);
  window_event(SDL_WINDOWEVENT_RESTORED);
  window_event(SDL_WINDOWEVENT_RESTORED);  // a restore from maximised: no resume without a pause
  EXPECT_EQ(rec->calls, (std::vector<bool>{true, false, true, false}));

  int frames = 0;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window.Run([&] {
    if (++frames == 3) Push(quit);
    return frames < 100;
  });
  EXPECT_EQ(frames, 3);
}
