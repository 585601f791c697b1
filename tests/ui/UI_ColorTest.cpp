// The colour tween of a sprite to its target colour and back over game time, its collider on only while
// the tween runs.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenColor.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Color.h"

using namespace mw;

namespace {
// Drives a sprite's colour from red to half-transparent blue and back at 60 frames a second,
// checking the start, middle and end of each run. The return starts from the state the change left
// behind, so the two steps depend on their order.
constexpr float kDt = 1.0f / 60.0f;

void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 0.02f);
  EXPECT_NEAR(got.g, want.g, 0.02f);
  EXPECT_NEAR(got.b, want.b, 0.02f);
  EXPECT_NEAR(got.a, want.a, 0.02f);
}
}  // namespace

TEST(UI_ColorTest, ChangesToTheTargetAndBackWhileCatchingTaps) {
  mw::testing::StartEmptyScene();
  GameObject* o = SceneManager::CreateObject("Lamp");
  o->SetLayer(Layer::UI);
  auto* sprite = o->AddComponent<Sprite>();
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
  sprite->color = red;
  o->AddComponent<TweenColor>();
  auto* col = o->AddComponent<BoxCollider2D>();
  // Starts off, so finding it on during the tween shows that the start call enabled it.
  col->SetEnabled(false);
  auto* c = o->AddComponent<UI_Color>();
  c->obj = o;
  c->change_color = blue;
  c->Init();
  ASSERT_EQ(c->col2d, col);

  struct Step {
    void (UI_Color::*start)(float);
    Color from, to;
  };
  for (const Step& s :
       {Step{&UI_Color::StartColorChange, red, blue}, Step{&UI_Color::StartColorReturn, blue, red}}) {
    (c->*s.start)(0.5f);
    ExpectColor(sprite->color, s.from);
    for (int f = 1; f <= 30; ++f) {
      Engine::Tick(kDt);
      // Half-way from red to blue is (0.5, 0, 0.5, 0.75), alpha included.
      if (f == 15) ExpectColor(sprite->color, Color::Lerp(s.from, s.to, 0.5f));
      // Frame 30 completes the 0.5 s and already turns the collider off, so it is left out.
      if (f < 30) {
        EXPECT_TRUE(col->enabled()) << "frame " << f;
      }
    }
    ExpectColor(sprite->color, s.to);
    EXPECT_FALSE(col->enabled());
  }
  Engine::Shutdown();
}
