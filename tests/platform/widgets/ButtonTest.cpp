// A button raises its event once per tap, only when enabled with its collider on, and tints while pressed.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Widget.h"
#include "tests/platform/EmptyScene.h"

using namespace mw;

namespace {
// One button on a 200 by 200 widget in the middle of the screen, with a collider and a click
// counter. Taps at x 640 hit it, while x 900 lies well past its right edge at 740.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    GameObject* o = SceneManager::CreateObject("Btn");
    o->SetLayer(Layer::UI);
    widget_ = o->AddComponent<Widget>();
    widget_->width = widget_->height = 200;  // screen 540..740 x 860..1060
    collider_ = o->AddComponent<BoxCollider2D>();
    button_ = o->AddComponent<Button>();
    button_->on_click.AddListener("count", [this] { ++clicks_; });
  }
  void TearDown() override { Engine::Shutdown(); }
  // Queues the press and the release together, then ticks three frames so that both are handled
  // and a click can be raised before the count is read.
  void Tap(Vec2 down, Vec2 up) {
    Input::QueuePointerDown(down);
    Input::QueuePointerUp(up);
    for (int i = 0; i < 3; ++i) Engine::Tick(1.0f / 60);
  }
  Widget* widget_ = nullptr;
  BoxCollider2D* collider_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
};
}  // namespace

TEST_F(ButtonTest, RaisesOncePerTapOnlyWhenItCanBePressed) {
  Tap({640, 960}, {640, 960});
  EXPECT_EQ(clicks_, 1);
  Tap({640, 960}, {900, 960});  // slid off before lifting
  EXPECT_EQ(clicks_, 1);
  Tap({900, 960}, {640, 960});  // went down elsewhere
  EXPECT_EQ(clicks_, 1);

  button_->SetEnabled(false);
  Tap({640, 960}, {640, 960});
  EXPECT_EQ(clicks_, 1);
  button_->SetEnabled(true);
  // The button itself is enabled again here, so the collider alone must stop the tap.
  collider_->SetEnabled(false);
  Tap({640, 960}, {640, 960});
  EXPECT_EQ(clicks_, 1);
  collider_->SetEnabled(true);
  Tap({640, 960}, {640, 960});
  EXPECT_EQ(clicks_, 2);
}

TEST_F(ButtonTest, PressedColourTintsTheWidgetUntilRelease) {
  widget_->color = {1, 0.5f, 1, 1};
  button_->pressed_color = {0.5f, 0.5f, 0.5f, 1};
  Input::QueuePointerDown({640, 960});
  Engine::Tick(1.0f / 60);
  // The tint multiplies channel by channel: green is 0.5 x 0.5 = 0.25, red and blue are 1 x 0.5 =
  // 0.5.
  EXPECT_EQ(widget_->color, (Color{0.5f, 0.25f, 0.5f, 1}));
  // Lifting outside the button raises no click but must still restore the colour it had before the
  // press.
  Input::QueuePointerUp({900, 960});
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(widget_->color, (Color{1, 0.5f, 1, 1}));
}
