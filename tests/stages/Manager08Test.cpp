// Stage 8's way out on the small stage rig: the trigger word "go_ending" records the clear and starts
// the white light once, even when the word comes round again while the light is rising.
#include <gtest/gtest.h>

#include "engine/ClearManager.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "stages/Manager08.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"
#include "ui/UI_Fade.h"

namespace {

class Manager08Test : public stage_test::StageScriptTest<Manager08> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Manager08>>(8);
    game->clear = stage.managers->AddChild("Clear")->AddComponent<ClearManager>();
    mw::GameObject* white = stage.managers->AddChild("WhiteFade");
    white_sprite = white->AddComponent<mw::Sprite>();
    auto* tween = white->AddComponent<mw::TweenAlpha>();
    tween->from = 0;
    tween->to = 1;
    tween->duration = 3;
    white->SetActive(false);
    game->white_fade = white->AddComponent<UI_Fade>();
    game->white_fade->obj = white;
    stage.Frames(1);
    stage.RunUntil(4);  // the opening: 1 s, fade 2 s, toolbars 0.5 s
  }
  mw::Sprite* white_sprite = nullptr;
};

TEST_F(Manager08Test, GoEndingRecordsTheClearAndRaisesTheWhiteLightOnce) {
  Trigger("go_ending");
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("ClearStage8", ""), "Clear");
  EXPECT_EQ(mw::PrefsStore::Instance().GetInt("LastStage", 0), 8);
  EXPECT_TRUE(stage.btn->bottom_limiter);
  EXPECT_FALSE(stage.tool->action.btn_back->activeSelf());

  Wait(1.5);
  const float risen = white_sprite->alpha();
  EXPECT_GT(risen, 0.4f);
  // the word again, half-way up: the light goes on rising instead of starting over from clear
  Trigger("go_ending");
  Wait(0.1);
  EXPECT_GT(white_sprite->alpha(), risen);
}

}  // namespace
