// Stage 8's way out on its real scene: the trigger word "go_ending" records the clear and starts the
// white light once, even when the word comes round again while the light is rising.
#include <gtest/gtest.h>

#include "engine/BtnManager.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Sprite.h"
#include "stages/Manager08.h"
#include "tests/stages/SceneStageTest.h"
#include "ui/UI_Fade.h"

namespace {

class Manager08Test : public stage_test::SceneStageTest<Manager08> {
 protected:
  void SetUp() override {
    SceneStageTest::SetUp();
    OpenStage(8);
    RunFor(4);  // the opening: 1 s, fade 2 s, toolbars 0.5 s
  }
};

TEST_F(Manager08Test, GoEndingRecordsTheClearAndRaisesTheWhiteLightOnce) {
  mw::Sprite* white = game->white_fade->obj->GetComponent<mw::Sprite>();
  Trigger("go_ending");
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("ClearStage8", ""), "Clear");
  EXPECT_EQ(mw::PrefsStore::Instance().GetInt("LastStage", 0), 8);
  EXPECT_TRUE(game->btn->bottom_limiter);
  EXPECT_FALSE(game->ui->tool->action.btn_back->activeSelf());

  RunFor(1.5);
  const float risen = white->alpha();
  EXPECT_GT(risen, 0.4f);
  // the word again, half-way up: the light goes on rising instead of starting over from clear
  Trigger("go_ending");
  RunFor(0.1);
  EXPECT_GT(white->alpha(), risen);
}

}  // namespace
