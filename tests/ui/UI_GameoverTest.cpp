// The game-over panel: the buttons appear one second after the title's fade, and the two-step
// highlight of yes and no.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Gameover.h"

using namespace mw;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Has no behaviour of its own: it only hosts the GameOverShow routine, on the root object, which
// stays active while the panel below it starts hidden.
class Runner : public Component {};

class UI_GameoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    GameObject* root = SceneManager::CreateObject("UI");
    root->SetLayer(Layer::UI);
    runner_ = root->AddComponent<Runner>();
    over_ = root->AddComponent<UI_Gameover>();
    over_->obj = root->AddChild("GameOver");
    over_->title = over_->obj->AddChild("Title");
    over_->title->AddComponent<Sprite>();
    auto* t = over_->title->AddComponent<TweenAlpha>();
    t->from = 0, t->to = 1, t->duration = 0.5f, t->play_on_start = true;
    over_->btn_frame = over_->obj->AddChild("Buttons");
    over_->btn_yes = over_->btn_frame->AddChild("Yes")->AddComponent<Sprite>();
    over_->btn_no = over_->btn_frame->AddChild("No")->AddComponent<Sprite>();
    over_->btn_yes->sprite_name = "btn_overyes_02";
    over_->btn_no->sprite_name = "btn_overno_02";
    // The frame is switched off by its own flag as well as through its parent, so turning the
    // panel on does not bring the buttons with it; the timing test reads that flag through
    // activeSelf.
    over_->btn_frame->SetActive(false);
    over_->obj->SetActive(false);
  }
  void TearDown() override { Engine::Shutdown(); }

  // Plain pointers to components created on the root object; the fixture never deletes them.
  Runner* runner_ = nullptr;
  UI_Gameover* over_ = nullptr;
};
}  // namespace

TEST_F(UI_GameoverTest, ButtonsAppearOneSecondAfterTheTitleFade) {
  RoutineHandle h = runner_->StartRoutine("GameOverShow", over_->GameOverShow());
  // Checked before any tick: starting the routine already shows the panel.
  EXPECT_TRUE(over_->obj->activeInHierarchy());
  // Covers ticks 1 to 89. The tick after the loop is the 90th, and 90 / 60 = 1.5 s.
  for (int f = 1; f < 90; ++f) {
    Engine::Tick(kDt);
    ASSERT_FALSE(over_->btn_frame->activeSelf()) << "frame " << f;
  }
  Engine::Tick(kDt);  // 0.5 s of title + 1 s
  EXPECT_TRUE(over_->btn_frame->activeSelf());
  // The routine ends in the same tick that shows the buttons, with no further wait.
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(UI_GameoverTest, ChangeBtnHighlightsOneAndShowsTheOtherPlain) {
  struct Case {
    // Applied in order, and never empty, because the failure messages call back() on it.
    std::vector<const char*> taps;
    const char* yes;
    const char* no;
  };
  const Case cases[] = {
      {{"yes"}, "btn_overyes_01", "btn_overno_02"},
      {{"no"}, "btn_overyes_02", "btn_overno_01"},
      {{"no", "yes"}, "btn_overyes_01", "btn_overno_02"},
      {{"yes", "maybe"}, "btn_overyes_01", "btn_overno_02"},  // an unknown choice changes nothing
      {{""}, "btn_overyes_02", "btn_overno_02"},
  };
  for (const Case& c : cases) {
    // Both sprites go back to plain so no case inherits the last one's highlight. With "no" then
    // "yes", the first tap gives 02/01 and the second must undo it to give 01/02.
    over_->btn_yes->sprite_name = "btn_overyes_02";
    over_->btn_no->sprite_name = "btn_overno_02";
    for (const char* t : c.taps) over_->ChangeBtn(t);
    EXPECT_EQ(over_->btn_yes->sprite_name, c.yes) << c.taps.back();
    EXPECT_EQ(over_->btn_no->sprite_name, c.no) << c.taps.back();
  }
}
