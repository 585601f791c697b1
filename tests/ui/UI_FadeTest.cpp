// The panel fade over game time, frame by frame: the alpha runs between the two given values, and the
// panel's collider, when it has one, catches taps exactly while the fade runs.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/HitTest.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Fade.h"

using namespace mw;

namespace {
// Lays a full-screen panel over a button and runs UI_Fade's routines one frame at a time, reading
// the sprite's alpha and asking HitTest what a tap at the screen centre would land on. Init has to
// come after the panel's components are in place, because it picks up the tween and the optional
// collider that the fade then uses.
constexpr float kDt = 1.0f / 60.0f;
constexpr Vec2 kCentre{640, 960};

// Owns the routines, as the scene controller does.
class Runner : public Component {};

class UI_FadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    GameObject* root = SceneManager::CreateObject("UI");
    root->SetLayer(Layer::UI);
    runner_ = root->AddComponent<Runner>();
    // a button under the full-screen panel
    GameObject* button = root->AddChild("Button");
    auto* w = button->AddComponent<Sprite>();
    w->width = 200, w->height = 200;
    button->AddComponent<BoxCollider2D>();
    button_ = button;
    GameObject* panel = root->AddChild("Fade");
    sprite_ = panel->AddComponent<Sprite>();
    // The depth puts the panel above the button, so its collider wins the hit test whenever it is
    // enabled.
    sprite_->width = 1280, sprite_->height = 1920, sprite_->depth = 100;
    // An alpha of 0.3 matches neither end of the tween, so the value 1 after Init must come from
    // the tween's start.
    sprite_->color = {0, 0, 0, 0.3f};
    tween_ = panel->AddComponent<TweenAlpha>();
    tween_->from = 1;
    tween_->to = 0;
    panel->SetActive(false);
    fade_ = panel->AddComponent<UI_Fade>();
    fade_->obj = panel;
  }
  void TearDown() override { Engine::Shutdown(); }

  Runner* runner_ = nullptr;
  GameObject* button_ = nullptr;
  Sprite* sprite_ = nullptr;
  TweenAlpha* tween_ = nullptr;
  UI_Fade* fade_ = nullptr;
};
}  // namespace

TEST_F(UI_FadeTest, InitTakesTheTweenAndShowsThePanelAtItsStartAlpha) {
  fade_->Init();
  EXPECT_EQ(fade_->tween, tween_);
  EXPECT_EQ(fade_->col2d, nullptr);
  EXPECT_TRUE(fade_->obj->activeSelf());
  EXPECT_FLOAT_EQ(sprite_->color.a, 1.0f);
  EXPECT_FLOAT_EQ(sprite_->color.r, 0.0f) << "only the alpha changes";
}

TEST_F(UI_FadeTest, FadesOverGameTimeAndBlocksTapsOnlyWhileRunning) {
  struct Case {
    const char* name;
    bool out;  // FadeOut rather than FadeIn
    float time, a0, a1;
    bool collider;
    bool reversed_before;  // the tween was last played backwards (the toolbars after a clear)
  };
  const Case cases[] = {
      {"scene fade-out at the stage start", true, 2, 1, 0, true, false},
      {"scene fade-in before a scene move", false, 1, 0, 1, true, false},
      {"toolbar fade-in after a reverse play", false, 0.5f, 0, 1, false, true},
      {"panel without a collider", false, 1, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Added before Init so that col2d is found, and disabled so that only the fade can turn it on.
    if (c.collider) fade_->obj->AddComponent<BoxCollider2D>()->SetEnabled(false);
    fade_->Init();
    if (c.reversed_before) {
      // Ten frames backwards leave the tween in reverse; the fade must still run from a0 to a1.
      tween_->PlayReverse();
      for (int i = 0; i < 10; ++i) Engine::Tick(kDt);
    }
    RoutineHandle h = runner_->StartRoutine(
        "fade", c.out ? fade_->FadeOut(c.time, c.a0, c.a1) : fade_->FadeIn(c.time, c.a0, c.a1));
    // The start alpha is set within StartRoutine, before any tick, so no frame shows the old
    // value.
    EXPECT_FLOAT_EQ(sprite_->color.a, c.a0);
    // Without a collider the panel catches nothing, and the button stays reachable throughout the
    // fade.
    Collider* blocker =
        c.collider ? static_cast<Collider*>(fade_->col2d) : button_->GetComponent<BoxCollider2D>();

    // Adding 0.5 rounds to the nearest frame: 2 s gives 120 frames, with the middle alpha expected
    // at frame 60.
    const int frames = static_cast<int>(c.time * 60 + 0.5f);
    for (int f = 1; f <= frames; ++f) {
      Engine::Tick(kDt);
      if (f == frames / 2) {
        EXPECT_NEAR(sprite_->color.a, (c.a0 + c.a1) / 2, 0.02f);
      }
      // The last frame is excluded because the routine ends on it and releases the taps.
      if (f < frames) {
        ASSERT_TRUE(h.IsRunning()) << "frame " << f;
        EXPECT_EQ(HitTest::UIAt(kCentre), blocker) << "frame " << f;
      }
    }
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FLOAT_EQ(sprite_->color.a, c.a1);
    // This holds even after a fade-in that leaves the panel opaque: the collider decides what a
    // tap hits, not the alpha.
    EXPECT_EQ(HitTest::UIAt(kCentre), button_->GetComponent<BoxCollider2D>()) << "taps go through again";
  }
}
