// The steps every stage script takes from its base, on a script that adds nothing of its own: the first
// back's ways out, the item box held for one text, the music trigger words, and the null-safe picks of
// scene lists that scenes may leave short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "engine/SceneOps.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/engine/StageRig.h"
#include "tests/stages/StageScriptTest.h"

namespace {

// A stage script with nothing of its own, its shared steps opened up for the test.
class Plain : public GameManager {
 public:
  using GameManager::HoldItemBox;
  using GameManager::MusicWord;
  using GameManager::ShowWaysOut;
};

class StageCommonStepsTest : public stage_test::StageScriptTest<Plain> {
 protected:
  void SetUp() override {
    game = stage.Build<stage_test::Finger<Plain>>(4);
    stage.AddMusic("bgm_event");
    stage.Frames(1);
    stage.RunUntil(3.7);  // the common start: 1 s, fade 2 s, toolbars 0.5 s
  }
  mw::GameObject* Arrow(const char* name) {
    mw::GameObject* arrow = stage.managers->AddChild(name);
    arrow->SetActive(false);
    return arrow;
  }
};

TEST_F(StageCommonStepsTest, WaysOutOpenOnceAndTheChurchOnlyWhenAsked) {
  for (bool church : {false, true}) {
    SCOPED_TRACE(church ? "town and church" : "town only");
    game->intro_flg = false;
    stage.screen->move_town = Arrow("MoveTown");
    stage.screen->move_church = Arrow("MoveChurch");
    game->ShowWaysOut(church);
    EXPECT_TRUE(game->intro_flg);
    EXPECT_TRUE(stage.screen->move_town->activeSelf());
    EXPECT_EQ(stage.screen->move_church->activeSelf(), church);

    // a way the stage has shut again stays shut at later backs
    stage.screen->move_town->SetActive(false);
    game->ShowWaysOut(church);
    EXPECT_FALSE(stage.screen->move_town->activeSelf());
  }
}

TEST_F(StageCommonStepsTest, TheHeldItemBoxComesBackAtTheNextBackAndNoOtherLockDoes) {
  game->HoldItemBox();
  EXPECT_TRUE(stage.btn->item_limiter);
  Back();
  EXPECT_FALSE(stage.btn->item_limiter);

  // a lock the base did not set is the stage's own business
  stage.btn->item_limiter = true;
  Back();
  EXPECT_TRUE(stage.btn->item_limiter);
}

TEST_F(StageCommonStepsTest, MusicWordsStopOrStartTheMusicAndLeaveOtherWordsAlone) {
  struct Case {
    const char* word;
    bool handled;
    std::string music;
    bool rain;
  } cases[] = {
      {"bgm_stop", true, "", false},
      {"bgm_event", true, "bgm_event", true},
      {"shower", false, "bgm_stage", true},
      {"", false, "bgm_stage", true},
  };
  mw::AudioItemPlayer* audio = stage.player.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    audio->PlayMusic("bgm_stage");
    if (!audio->IsPlaying("bgm_rain")) audio->Play("bgm_rain");
    stage.Frames(1);
    EXPECT_EQ(game->MusicWord(c.word), c.handled);
    stage.Frames(1);
    EXPECT_EQ(audio->CurrentMusic(), c.music);
    EXPECT_EQ(audio->IsPlaying("bgm_rain"), c.rain);
  }
}

TEST(SceneOpsListsTest, PicksAndFramesOutsideTheListAreSkipped) {
  mw::GameObject a("A");
  const std::vector<mw::GameObject*> objects{&a, nullptr};
  EXPECT_EQ(scene_ops::Element(objects, 0), &a);
  for (int index : {-1, 1, 2}) EXPECT_EQ(scene_ops::Element(objects, index), nullptr) << index;

  a.SetActive(false);
  scene_ops::SetActiveAll(objects, true);  // the missing element is passed over
  EXPECT_TRUE(a.activeSelf());

  const std::vector<mw::TweenAlpha*> frames{nullptr};
  for (int index : {-1, 0, 1}) scene_ops::PlayFrame(frames, index, true);  // nothing to play, no fault
}

}  // namespace
