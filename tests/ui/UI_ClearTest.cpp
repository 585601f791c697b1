// The clear panel: the button fades in after the background and can be pressed only after both; the two
// ways of hiding it with their random durations from the tuning keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/UIManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Clear.h"
#include "ui/UI_Joint.h"

using namespace mw;

namespace {
// Runs the clear panel's show and hide routines frame by frame at 60 frames a second, and judges
// them by sprite alpha, collider state, played sounds and length in frames. SetUp builds the panel
// with half-second tweens on background and button, so a full show takes 60 frames. ShowAll brings
// both to full alpha before a hide whose end state matters, and FramesOf measures a hide. The last
// test reaches the same hides through GameEngine::ShowJoint, with the choice between them stored
// in the preferences.
constexpr float kDt = 1.0f / 60.0f;

// Adds no behaviour: the fixture only needs a component on which to call StartRoutine.
class Runner : public Component {};

class UI_ClearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::Instance().Open(":memory:");
    mw::testing::StartEmptyScene();
    backend_ = std::make_shared<SilentAudioBackend>([] { return Time::time(); });
    player_ = std::make_unique<AudioItemPlayer>(backend_);
    player_->AddItem({"stage_clear", "stage_clear", "SE"});
    // Collects the names of traced sounds, so a test can tell that the show asked for its sound
    // without listening to any output.
    player_->SetTraceHook(
        [this](const std::string& kind, const std::string& name) { sounds_.push_back(name); });
    AudioItemPlayer::SetCurrent(player_.get());

    GameObject* root = SceneManager::CreateObject("UI");
    root->SetLayer(Layer::UI);
    runner_ = root->AddComponent<Runner>();
    clear_ = root->AddComponent<UI_Clear>();
    clear_->obj = root->AddChild("Clear");
    clear_->bases = clear_->obj->AddChild("Base")->AddComponent<Sprite>();
    base_tween_ = clear_->bases->gameObject()->AddComponent<TweenAlpha>();
    base_tween_->from = 0, base_tween_->to = 1, base_tween_->duration = 0.5f;
    clear_->btn_clear = clear_->obj->AddChild("BtnClear")->AddComponent<Sprite>();
    btn_tween_ = clear_->btn_clear->gameObject()->AddComponent<TweenAlpha>();
    btn_tween_->from = 0, btn_tween_->to = 1, btn_tween_->duration = 0.5f;
    btn_collider_ = clear_->btn_clear->gameObject()->AddComponent<BoxCollider2D>();  // left on by the scene
    // Hidden before Init, so the active check in the first test can only pass if ClearShow turns
    // the panel on.
    clear_->obj->SetActive(false);
    clear_->Init();
  }
  void TearDown() override {
    Engine::Shutdown();
    // The current player is a plain pointer to what player_ owns, so it is cleared before the
    // fixture destroys the player.
    AudioItemPlayer::SetCurrent(nullptr);
  }

  // Runs a hide routine to its end; returns its length in frames.
  int FramesOf(Routine r) {
    RoutineHandle h = runner_->StartRoutine("hide", std::move(r));
    int frames = 0;
    // The cap of 1000 frames ends the loop for a routine that never finishes; the callers' upper
    // bounds then fail instead of the test hanging.
    while (h.IsRunning() && frames < 1000) {
      Engine::Tick(kDt);
      ++frames;
    }
    return frames;
  }
  // Background and button fully shown, as after ClearShow.
  void ShowAll() {
    RoutineHandle h = runner_->StartRoutine("show", clear_->ClearShow(0));
    while (h.IsRunning()) Engine::Tick(kDt);
  }

  std::shared_ptr<SilentAudioBackend> backend_;
  std::unique_ptr<AudioItemPlayer> player_;
  std::vector<std::string> sounds_;
  Runner* runner_ = nullptr;
  UI_Clear* clear_ = nullptr;
  TweenAlpha* base_tween_ = nullptr;
  TweenAlpha* btn_tween_ = nullptr;
  BoxCollider2D* btn_collider_ = nullptr;
};
}  // namespace

TEST_F(UI_ClearTest, ButtonReactsOnlyAfterBothTweens) {
  EXPECT_EQ(clear_->bases->color, (Color{0, 0, 0, 0}));
  EXPECT_EQ(clear_->btn_clear->color, (Color{1, 1, 1, 0}));
  EXPECT_FALSE(btn_collider_->enabled());

  RoutineHandle h = runner_->StartRoutine("show", clear_->ClearShow(0));
  // No tick has run yet: the routine's opening steps happen inside StartRoutine, so panel and
  // sound are checked at once.
  EXPECT_TRUE(clear_->obj->activeSelf());
  EXPECT_EQ(sounds_, std::vector<std::string>{"stage_clear"});
  // Frames 1 to 30 belong to the background and 31 to 60 to the button, which puts the half-way
  // points at frames 15 and 45.
  for (int f = 1; f < 60; ++f) {
    Engine::Tick(kDt);
    if (f == 15) {
      EXPECT_NEAR(clear_->bases->alpha(), 0.5f, 0.02f);
      EXPECT_FLOAT_EQ(clear_->btn_clear->alpha(), 0.0f) << "the button waits for the background";
    }
    if (f == 45) {
      EXPECT_NEAR(clear_->btn_clear->alpha(), 0.5f, 0.02f);
    }
    ASSERT_FALSE(btn_collider_->IsLive()) << "frame " << f;
  }
  // This is frame 60, on which the button's tween ends, its collider goes live and the routine
  // finishes together.
  Engine::Tick(kDt);
  EXPECT_TRUE(btn_collider_->IsLive());
  EXPECT_FLOAT_EQ(clear_->btn_clear->alpha(), 1.0f);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(UI_ClearTest, HideDurationsComeFromTheArgumentOrTheTuningKeys) {
  struct Case {
    const char* name;
    bool variant_b;
    float time;
    std::vector<std::pair<const char*, float>> keys;
    float lo, hi;  // seconds
  };
  // A time of -1 asks for a random duration. Where a time is given, the stored range lies far away
  // from it, so a hide that read the keys would run much too long and fail.
  const Case cases[] = {
      {"A, random, defaults", false, -1, {}, 1.4f, 2.0f},
      {"A, given time ignores the keys", false, 0.5f, {{"fade_min", 5}, {"fade_max", 6}}, 0.5f, 0.5f},
      {"A, random, stored range", false, -1, {{"fade_min", 0.3f}, {"fade_max", 0.6f}}, 0.3f, 0.6f},
      {"A, random, range stored upside down",
       false,
       -1,
       {{"fade_min", 1.0f}, {"fade_max", 0.5f}},
       0.5f,
       1.0f},
      {"B, random, defaults", true, -1, {}, 0.2f, 0.4f},
      {"B, given time", true, 0.1f, {{"wait_min", 3}, {"wait_max", 4}}, 0.1f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a new panel, since the previous hide left one of the two sprites at alpha 0.
    SetUp();
    for (auto& [key, value] : c.keys) PrefsStore::Instance().SetFloat(key, value);
    ShowAll();
    int frames = FramesOf(c.variant_b ? clear_->ClearHide_B(c.time) : clear_->ClearHide_A(c.time));
    // One frame of slack on either side absorbs rounding: a given time of 0.5 s is 30 frames and
    // passes from 29 to 31.
    EXPECT_GE(frames, static_cast<int>(c.lo * 60) - 1);
    EXPECT_LE(frames, static_cast<int>(c.hi * 60) + 1);
    // ShowAll left both sprites at alpha 1, so the one now at 0 tells which variant ran.
    if (c.variant_b) {
      EXPECT_FLOAT_EQ(clear_->bases->alpha(), 0.0f) << "the background snaps back";
      EXPECT_FLOAT_EQ(clear_->btn_clear->alpha(), 1.0f);
    } else {
      EXPECT_FLOAT_EQ(clear_->btn_clear->alpha(), 0.0f) << "the button has faded out";
      EXPECT_FLOAT_EQ(clear_->bases->alpha(), 1.0f) << "the background stays";
    }
  }
}

TEST_F(UI_ClearTest, RandomDurationsSpreadOverTheRange) {
  // several draws: a generator stuck at one end would stay inside the range and pass the test above
  int shortest = 1000, longest = 0;
  for (int i = 0; i < 12; ++i) {
    // Only the length counts here, so the panel is not shown again between draws. With no keys
    // stored the range is 0.2 to 0.4 s, or 12 to 24 frames, and the limits below add one frame
    // each way.
    int frames = FramesOf(clear_->ClearHide_B(-1));
    shortest = std::min(shortest, frames);
    longest = std::max(longest, frames);
  }
  EXPECT_GE(shortest, 11);
  EXPECT_LE(longest, 25);
  // Strictly less, so at least two of the twelve draws must differ in whole frames.
  EXPECT_LT(shortest, longest);
}

TEST_F(UI_ClearTest, BetweenStagesPanelFollowsTheHide) {
  struct Case {
    const char* name;
    int clear_mode;  // -1: not stored
    float lo, hi;    // seconds of the hide
  };
  const Case cases[] = {
      {"no clear_mode: the button fades out", -1, 1.4f, 2.0f},
      {"clear_mode 0", 0, 1.4f, 2.0f},
      {"clear_mode 1: the background snaps back", 1, 0.2f, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.clear_mode >= 0) PrefsStore::Instance().SetInt("clear_mode", c.clear_mode);
    GameObject* controller = SceneManager::CreateObject("Controller");
    auto* ui = controller->AddComponent<UIManager>();
    auto* engine = controller->AddComponent<GameEngine>();
    engine->ui = ui;
    engine->ads_limiter = true;  // no rectangle banner in this test
    // The engine's UI gets the fixture's own panel, so ShowAll and the alpha checks look at the
    // same sprites that ShowJoint hides.
    ui->clear = clear_;
    ui->joint = controller->AddComponent<UI_Joint>();
    ui->joint->obj = SceneManager::CreateObject("Joint");
    ui->joint->obj->SetActive(false);
    ShowAll();

    RoutineHandle h = engine->StartRoutine("ShowJoint", engine->ShowJoint());
    int frames = 0;
    // The joint panel turning active marks the end of the hide; 300 frames, or 5 s, is the limit
    // for waiting.
    while (!ui->joint->obj->activeSelf() && frames < 300) {
      // For the fading variant the button must keep some alpha until just before the shortest
      // duration: with 1.4 s that is through frame 82. This tells a real fade from a button that
      // vanishes early and then waits.
      EXPECT_TRUE(c.clear_mode == 1 || clear_->btn_clear->alpha() > 0.0f || frames > c.lo * 60 - 2);
      Engine::Tick(kDt);
      ++frames;
    }
    EXPECT_GE(frames, static_cast<int>(c.lo * 60) - 1);
    EXPECT_LE(frames, static_cast<int>(c.hi * 60) + 2);
    if (c.clear_mode == 1)
      EXPECT_FLOAT_EQ(clear_->bases->alpha(), 0.0f);
    else
      EXPECT_FLOAT_EQ(clear_->btn_clear->alpha(), 0.0f);
    // The routine must be over by the frame that shows the joint panel, with nothing left to wait
    // for.
    EXPECT_FALSE(h.IsRunning());
  }
}
