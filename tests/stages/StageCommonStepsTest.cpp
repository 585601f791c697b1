// The steps every stage script takes from its base, on a script that adds nothing of its own: the first
// back's ways out, the item box held for one text, the music trigger words, the pick-up of several items
// into one close-up, and the null-safe picks and open/closed pairs of scene lists that scenes may leave
// short.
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
  using GameManager::TakeItems;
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

TEST_F(StageCommonStepsTest, SeveralItemsGoIntoTheBoxInOrderUnderOneCloseUp) {
  game->stage_text.push_back(
      rig::Event("Item", std::vector<TextParameter>(6, rig::Entry(SelectCharacter::System, "both"))));
  mw::GameObject* lying = stage.managers->AddChild("Pair");
  game->TakeItems(lying, {"item_key_01", "item_map_01"}, "item_dummy_01", 4);
  EXPECT_FALSE(lying->activeSelf());
  EXPECT_EQ(SlotOf("item_key_01"), 0);
  EXPECT_EQ(SlotOf("item_map_01"), 1);
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_dummy_01"});
  EXPECT_EQ(Text(), "Item 4");
}

TEST(SceneOpsListsTest, PairsShowOneSideAndSkipWhatTheListLacks) {
  mw::GameObject open_a("OpenA"), shut_a("ShutA"), open_b("OpenB");
  const std::vector<mw::GameObject*> states{&open_a, &shut_a, &open_b};
  scene_ops::ShowPair(states, true);
  EXPECT_TRUE(open_a.activeSelf());
  EXPECT_FALSE(shut_a.activeSelf());
  EXPECT_TRUE(scene_ops::PairOpen(states));
  scene_ops::ShowPair(states, false, 2);  // the second pair has no closed side: only its open one goes
  EXPECT_FALSE(open_b.activeSelf());
  EXPECT_FALSE(scene_ops::PairOpen(states, 2));
  EXPECT_TRUE(open_a.activeSelf());
  EXPECT_FALSE(scene_ops::PairOpen({}, 0));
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
