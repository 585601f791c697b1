// Tweens on the virtual clock: where they stand after so much game time, in each style and direction.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenRotation.h"
#include "platform/widgets/Tweener.h"

using namespace mw;

namespace {
constexpr float kDt = 1.0f / 60.0f;

class TweenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("T");
    obj = SceneManager::CreateObject("faded");
    sprite = obj->AddComponent<Sprite>();
    tween = obj->AddComponent<TweenAlpha>();
    tween->from = 0;
    tween->to = 1;
    tween->on_finished.AddListener("count", [this] { ++finished; });
  }
  void TearDown() override { Engine::Shutdown(); }
  // Runs frames until `seconds` more game time has passed.
  void RunFor(double seconds) {
    double end = Time::time() + seconds;
    while (Time::time() + 1e-9 < end) Engine::Tick(kDt);
  }
  GameObject* obj = nullptr;
  Sprite* sprite = nullptr;
  TweenAlpha* tween = nullptr;
  int finished = 0;
};
}  // namespace

TEST_F(TweenerTest, StylesAndDirectionsFollowTheClock) {
  struct Case {
    const char* name;
    TweenStyle style;
    bool forward;
    float delay;
    double at;
    float alpha;
    bool playing;
  } cases[] = {
      {"once half way", TweenStyle::Once, true, 0, 0.5, 0.5f, true},
      {"once at the end", TweenStyle::Once, true, 0, 1.0, 1.0f, false},
      {"once long after", TweenStyle::Once, true, 0, 3.0, 1.0f, false},
      {"once reversed", TweenStyle::Once, false, 0, 0.25, 0.75f, true},
      {"loop wraps", TweenStyle::Loop, true, 0, 1.25, 0.25f, true},
      {"loop reversed wraps", TweenStyle::Loop, false, 0, 1.25, 0.75f, true},
      {"ping-pong comes back", TweenStyle::PingPong, true, 0, 1.25, 0.75f, true},
      {"ping-pong goes again", TweenStyle::PingPong, true, 0, 2.25, 0.25f, true},
      {"delay holds the start", TweenStyle::Once, true, 0.5f, 0.5, 0.0f, true},
      {"then it runs", TweenStyle::Once, true, 0.5f, 1.0, 0.5f, true},
  };
  for (const Case& c : cases) {
    SetUp();
    tween->style = c.style;
    tween->delay = c.delay;
    if (c.forward)
      tween->ResetToBeginning(), tween->PlayForward();
    else
      tween->SetFactor(1), tween->PlayReverse();
    RunFor(c.at);
    EXPECT_NEAR(sprite->alpha(), c.alpha, 1e-3) << c.name;
    EXPECT_EQ(!tween->isDone(), c.playing) << c.name;
    EXPECT_EQ(tween->enabled(), c.playing) << c.name;
    TearDown();
  }
}

TEST_F(TweenerTest, FinishedIsRaisedOnceAndAWaitOfTheDurationSeesItDone) {
  struct Waiter : Component {
    TweenAlpha* t;
    bool done_when_woken = false;
    bool woke = false;
    Routine Run() {
      t->ResetToBeginning();
      t->PlayForward();
      co_await WaitSeconds{t->duration};
      woke = true;
      done_when_woken = t->isDone();
    }
  };
  tween->duration = 0.7f;
  auto* w = obj->AddComponent<Waiter>();
  w->t = tween;
  w->StartRoutine("fade", w->Run());
  RunFor(0.7);
  Engine::Tick(kDt);  // the routine may wake in the frame the time is reached or the next
  ASSERT_TRUE(w->woke);
  EXPECT_TRUE(w->done_when_woken);
  RunFor(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(sprite->alpha(), 1);
  // loops and ping-pongs never finish
  tween->style = TweenStyle::Loop;
  tween->PlayForward();
  RunFor(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenerTest, ReverseResetAndReplayFromAListener) {
  tween->ResetToBeginning();
  EXPECT_FLOAT_EQ(sprite->alpha(), 0);  // reset applies the start at once
  tween->PlayForward();
  RunFor(0.6);
  tween->PlayReverse();  // turns back from where it stands
  RunFor(0.4);
  EXPECT_NEAR(sprite->alpha(), 0.2f, 1e-3);
  RunFor(1);
  EXPECT_FLOAT_EQ(sprite->alpha(), 0);
  EXPECT_EQ(finished, 1);
  // resetting a reversed tween goes to its reversed start, `to`
  tween->ResetToBeginning();
  EXPECT_FLOAT_EQ(sprite->alpha(), 1);

  // a listener that plays it again: the tween is stopped before listeners run
  tween->on_finished.AddListener("again", [this] {
    if (finished < 3) tween->PlayForward(), tween->ResetToBeginning();
  });
  tween->SetFactor(0);
  tween->PlayForward();
  RunFor(2.5);
  EXPECT_EQ(finished, 3);
  EXPECT_TRUE(tween->isDone());
}

TEST_F(TweenerTest, StoppedUntilPlayedUnlessToldToPlayOnStart) {
  // a tween added by code must not snap its object to its defaults
  obj->localPosition = {5, 6, 0};
  auto* move = obj->AddComponent<TweenPosition>();
  RunFor(0.5);
  EXPECT_EQ(obj->localPosition, (Vec3{5, 6, 0}));
  EXPECT_TRUE(move->isDone());

  // a panel's title that fades in when the panel is first shown
  GameObject* panel = SceneManager::CreateObject("panel");
  panel->SetActive(false);
  GameObject* title = panel->AddChild("title");
  auto* s = title->AddComponent<Sprite>();
  auto* fade = title->AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->play_on_start = true;
  RunFor(1);
  EXPECT_TRUE(fade->isDone());
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(s->alpha(), 0);
  RunFor(0.5);
  EXPECT_NEAR(s->alpha(), 0.5f, 1e-3);
  // time on an inactive object does not count
  panel->SetActive(false);
  RunFor(5);
  panel->SetActive(true);
  RunFor(0.25);
  EXPECT_NEAR(s->alpha(), 0.75f, 1e-3);
}

TEST_F(TweenerTest, EachTweenMovesItsOwnValue) {
  auto* pos = obj->AddComponent<TweenPosition>();
  pos->from = {0, 0, 0};
  pos->to = {10, -20, 0};
  auto* rot = obj->AddComponent<TweenRotation>();
  rot->from = {0, 0, 0};
  rot->to = {0, 0, 720};  // two whole turns, not none
  auto* col = obj->AddComponent<TweenColor>();
  col->from = {1, 1, 1, 1};
  col->to = {0, 0.5f, 1, 0};
  for (Tweener* t : {static_cast<Tweener*>(pos), static_cast<Tweener*>(rot), static_cast<Tweener*>(col)}) {
    t->duration = 2;
    t->PlayForward();
  }
  RunFor(1);
  EXPECT_NEAR(obj->localPosition.x, 5, 1e-3);
  EXPECT_NEAR(obj->localPosition.y, -10, 1e-3);
  EXPECT_NEAR(obj->localEulerAngles.z, 360, 1e-2);
  EXPECT_NEAR(sprite->color.g, 0.75f, 1e-3);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3);

  // alpha goes to the Panel when the object has no widget; a zero duration lands at once
  GameObject* p = SceneManager::CreateObject("panel");
  auto* panel = p->AddComponent<Panel>();
  auto* fade = p->AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0.25f;
  fade->duration = 0;
  fade->PlayForward();
  EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
  EXPECT_TRUE(fade->isDone());
}

TEST_F(TweenerTest, AnAmbientLoopHoldsStillWhileThePlayerRestsAndGoesOnAtATouch) {
  tween->style = TweenStyle::Loop;
  tween->rest_after = 2;
  tween->PlayForward();
  RunFor(1.5);
  EXPECT_NEAR(sprite->alpha(), 0.5f, 0.02f);  // moving while the player may still act
  RunFor(1.0);
  const float held = sprite->alpha();
  RunFor(3.0);
  EXPECT_FLOAT_EQ(sprite->alpha(), held);  // at rest: held, so a resting screen draws nothing
  EXPECT_TRUE(tween->enabled());
  Input::QueuePointerDown({10, 10});
  RunFor(0.25);
  EXPECT_NEAR(sprite->alpha(), std::fmod(held + 0.25f, 1.0f), 0.02f);  // on from where it held, no jump
}
