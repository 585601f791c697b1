// The per-frame alpha ramps over game time: frame counts, callbacks, the chain flag, destroy at the end.
#include <gtest/gtest.h>

#include "platform/widgets/myFade.h"
#include "platform/widgets/myFadeSprite.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Sprite.h"

using namespace mw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every test begins after an engine shutdown, in a bare scene with an emptied log, so exact counts
// of callbacks and log lines hold only what the test itself caused.
class myFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& n) { return std::make_unique<Scene>(n); });
    SceneManager::LoadSceneNow("Fade");
    Log::Clear();
  }
  void TearDown() override { Engine::Shutdown(); }
};

// Alpha starts at 1 and loses 0.03 a frame: 33 steps leave 0.01, the 34th gives -0.02, and the
// object goes within that same tick.
TEST_F(myFadeTest, BootFadeDestroysTheObjectOnThe34thFrame) {
  GameObject* bg = SceneManager::CreateObject("AppInitBg");
  Sprite* sprite = bg->AddComponent<Sprite>();
  sprite->color = {0.5f, 0.6f, 0.7f, 1};
  myFadeSprite* fade = bg->AddComponent<myFadeSprite>();
  fade->speed = 0.03f;
  fade->isFadeOut = true;
  fade->isFinishDestroy = true;
  int ended = 0;
  fade->onCompleteFadeOut = [&] { ++ended; };
  for (int frame = 1; frame <= 33; ++frame) {
    Engine::Tick(kFrame);
    // This has to be an ASSERT: if the object went early, the check after the loop would read
    // `sprite` through a dangling pointer.
    ASSERT_NE(SceneManager::FindObject("AppInitBg"), nullptr) << "frame " << frame;
  }
  EXPECT_NEAR(sprite->color.a, 1 - 0.03f * 32, 1e-4);  // the colour is applied before the step
  EXPECT_FLOAT_EQ(sprite->color.r, 0.5f);
  Engine::Tick(kFrame);
  EXPECT_EQ(SceneManager::FindObject("AppInitBg"), nullptr);
  EXPECT_EQ(ended, 1);
}

// Steps of 0.25 are exact in binary: frames 1 to 4 apply 0, 0.25, 0.5 and 0.75, and the fourth
// step reaches 1. The remaining six of the ten ticks show that the callback does not repeat.
TEST_F(myFadeTest, FadeInEndsOnceAndChainKeepsTheEndAlpha) {
  struct Case {
    bool chain;
    float alfa_after;
  };
  for (Case c : {Case{false, 0}, Case{true, 1.0f}}) {
    SCOPED_TRACE(c.chain);
    GameObject* o = SceneManager::CreateObject("Image");
    Widget* w = o->AddComponent<Widget>();
    w->color.a = 0;
    myFade* fade = o->AddComponent<myFade>();
    fade->speed = 0.25f;
    fade->isFadeIn = true;
    fade->fadechain = c.chain;
    int ended = 0;
    fade->onCompleteFadeIn = [&] { ++ended; };
    for (int i = 0; i < 10; ++i) Engine::Tick(kFrame);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(fade->ismyFadeEnd);
    EXPECT_NEAR(fade->alfa, c.alfa_after, 1e-5);
    EXPECT_FLOAT_EQ(w->color.a, 0.75f);  // the last applied alpha is the one before the end test
    // The object goes before the next case makes its own "Image", and before `ended`, which the
    // callback holds by reference, leaves scope.
    GameObject::Destroy(o);
    Engine::Tick(kFrame);
  }
}

TEST_F(myFadeTest, InitFadeClearsAndAnIdleFadeLogsItsTimeoutOnce) {
  GameObject* o = SceneManager::CreateObject("Image");
  Widget* w = o->AddComponent<Widget>();
  myFade* fade = o->AddComponent<myFade>();
  Engine::Tick(kFrame);
  fade->isFadeOut = true;
  fade->fadechain = true;
  fade->InitFade();
  EXPECT_FLOAT_EQ(w->color.a, 0);
  EXPECT_FALSE(fade->isFadeOut || fade->fadechain || fade->ismyFadeEnd);
  // 420 frames of 1/60 s make seven seconds of game time, long enough to show the timeout line
  // appearing and not coming back.
  for (int i = 0; i < 60 * 7; ++i) Engine::Tick(kFrame);
  int lines = 0;
  for (const auto& e : Log::Entries()) lines += e.text == "タイムアウト";
  EXPECT_EQ(lines, 1);
}

}  // namespace
