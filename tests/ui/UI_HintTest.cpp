// The hint window against the simulated ad service: tabs unlock in order, one granted rewarded video
// each; a stopped or failed video leaves the tab locked; unlocks are stored per stage and survive a reload.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/AdConfig.h"
#include "ads/VideoAds.h"
#include "engine/GameEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/SceneManager.h"
#include "platform/providers/SimulatedAdMediation.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Hint.h"

using namespace mw;

namespace {
constexpr float kDt = 1.0f / 60.0f;

class UI_HintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefsStore::Instance().Open(":memory:");
    Restart();
  }
  void TearDown() override {
    Engine::Shutdown();
    MainThreadDispatcher::Instance().Clear();
    AdMediation::SetCurrent(nullptr);
    GameEngine::stage_num = -1;
  }

  // A fresh scene (the stored preferences stay), a fresh ad service, and the window built anew.
  void Restart() {
    Engine::Shutdown();
    MainThreadDispatcher::Instance().Clear();
    mw::testing::StartEmptyScene();
    GameEngine::stage_num = stage_;  // after the load: loading a scene sets it from the scene's name
    Engine::AddHook(EnginePhase::BeginFrame, "main-thread work",
                    [] { MainThreadDispatcher::Instance().Drain(); });
    SimulatedAdMediation::Options options;
    options.load_delay = 0.2;
    options.video_seconds = 1;
    options.auto_close_after = 0.2;
    ads_ = std::make_shared<SimulatedAdMediation>(options);
    AdMediation::SetCurrent(ads_);
    ads_->SetSdkKey("test-key");
    ads_->Initialize(nullptr);
    AdConfig::Set("reward-unit", "inter-unit", "banner-unit", "mrec-unit", nullptr);
    Log::Clear();
    BuildWindow();
  }

  void BuildWindow() {
    GameObject* root = SceneManager::CreateObject("HintWindow");
    root->SetLayer(Layer::UI);
    hint_ = root->AddComponent<UI_Hint>();
    hint_->obj = root;
    for (int t = 0; t < 3; ++t) {
      std::string n = std::to_string(t);
      GameObject* view = root->AddChild("View" + n);
      auto* scroll = view->AddComponent<ScrollView>();
      scroll->size = {600, 400};
      GameObject* text = view->AddChild("Label" + n);
      auto* label = text->AddComponent<Label>();
      label->width = 600;
      hint_->hint_view.push_back(view);
      hint_->hint_label.push_back(label);
      hint_->hint_tab.push_back(root->AddChild("Marker" + n));
      hint_->hint_tab_off.push_back(root->AddChild("TabButton" + n));
    }
    hint_->movie_window = root->AddChild("MovieWindow");
    hint_->AdNG = root->AddChild("AdNG");
    hint_->AdNG->SetActive(false);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kDt);
  }
  // Ticks until `done` holds; false when it did not within `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Engine::Tick(kDt);
    }
    return done();
  }
  bool VideoReady() { return VideoAds::Instance()->isAvailable_Reward(); }
  // Presses yes on the offer once a video is loaded and plays the video to its end and result.
  void WatchVideo() {
    ASSERT_TRUE(RunUntil([&] { return VideoReady(); }));
    hint_->HintAds();
    ASSERT_TRUE(RunUntil([&] { return !ads_->IsVideoShowing(); }));
    Frames(3);  // the result is posted twice: by the video holder, then by the window
  }

  bool Active(GameObject* o) { return o->activeSelf(); }
  std::string Stored(const std::string& key) { return PrefsStore::Instance().GetString(key, "(none)"); }

  int stage_ = 3;
  std::shared_ptr<SimulatedAdMediation> ads_;
  UI_Hint* hint_ = nullptr;
};
}  // namespace

TEST_F(UI_HintTest, TabsUnlockInOrderOneGrantedVideoEach) {
  hint_->Init();
  hint_->TabChange(0);
  EXPECT_TRUE(Active(hint_->hint_tab_off[0]));
  EXPECT_FALSE(Active(hint_->hint_tab_off[1]));
  EXPECT_FALSE(Active(hint_->hint_tab_off[2]));
  EXPECT_TRUE(Active(hint_->movie_window));
  EXPECT_FALSE(Active(hint_->hint_view[0]));

  WatchVideo();
  EXPECT_EQ(Stored("Hint3_0"), "unlock");
  EXPECT_EQ(Stored("Hint3_1"), "(none)");
  EXPECT_TRUE(Active(hint_->hint_view[0]));
  EXPECT_FALSE(Active(hint_->movie_window));
  EXPECT_TRUE(Active(hint_->hint_tab_off[1]));
  EXPECT_FALSE(Active(hint_->hint_tab_off[2]));
  EXPECT_TRUE(Log::Contains("REWARD_RESULT === SUCESS"));
  EXPECT_TRUE(Log::Contains("Reward Sucess"));
  EXPECT_EQ(VideoAds::Instance()->onRewardHandler.CountOf(hint_), 0);

  hint_->TabChange(1);
  EXPECT_TRUE(Active(hint_->movie_window));
  EXPECT_FALSE(Active(hint_->hint_view[0]));
  WatchVideo();
  EXPECT_EQ(Stored("Hint3_1"), "unlock");
  EXPECT_EQ(Stored("Hint3_2"), "(none)");
  EXPECT_TRUE(Active(hint_->hint_view[1]));
  EXPECT_TRUE(Active(hint_->hint_tab_off[2]));

  // a granted reward on the answer tab unlocks the answer and nothing else
  hint_->TabChange(2);
  WatchVideo();
  EXPECT_EQ(Stored("Hint3_2"), "unlock");
  EXPECT_TRUE(Active(hint_->hint_view[2]));
  EXPECT_FALSE(Active(hint_->hint_view[0]));
  EXPECT_FALSE(Active(hint_->hint_view[1]));
  EXPECT_TRUE(Active(hint_->hint_tab[2]));
}

TEST_F(UI_HintTest, VideoThatIsNotGrantedLeavesTheTabLocked) {
  struct Case {
    const char* mode;  // the simulated service's behaviour
    bool notice;       // AdNG shown
    const char* log;   // the result line, or "" when no result comes back
  };
  const Case cases[] = {
      {"failshow", true, "REWARD_RESULT === FAILED"},
      {"closeearly", false, ""},  // stopped early: no result at all
      {"nofill", true, ""},       // no video ready: the notice without a show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    PrefsStore::Instance().DeleteAll();
    Restart();
    hint_->Init();
    hint_->TabChange(0);
    if (std::string(c.mode) == "nofill") {
      ads_->ApplyMode("nofill");
      Frames(2);
      ASSERT_FALSE(VideoReady());
      hint_->HintAds();
      EXPECT_FALSE(Active(hint_->AdNG)) << "the notice is posted to the main thread";
      Frames(2);
      EXPECT_FALSE(ads_->IsVideoShowing());
      EXPECT_EQ(VideoAds::Instance()->onRewardHandler.CountOf(hint_), 0);
    } else {
      ads_->ApplyMode(c.mode);
      WatchVideo();
    }
    EXPECT_EQ(Active(hint_->AdNG), c.notice);
    EXPECT_EQ(Log::Contains("広告なし"), c.notice);
    if (*c.log) {
      EXPECT_TRUE(Log::Contains(c.log));
    }
    EXPECT_EQ(Stored("Hint3_0"), "(none)");
    EXPECT_FALSE(Active(hint_->hint_view[0]));
    EXPECT_FALSE(Active(hint_->hint_tab_off[1]));
    EXPECT_TRUE(Active(hint_->movie_window)) << "the offer stays as it was";

    // the player can try again once videos play normally
    hint_->AdNG->SetActive(false);
    ads_->ApplyMode("fill");
    WatchVideo();
    EXPECT_EQ(Stored("Hint3_0"), "unlock");
  }
}

TEST_F(UI_HintTest, StopResultChangesNothing) {
  hint_->TabChange(0);
  VideoAds* ads = VideoAds::Instance();
  ads->onRewardHandler.Add(hint_, [](VideoAds*, VideoAds::REWARD_RESULT) {});
  hint_->RewardHandler(ads, VideoAds::REWARD_RESULT::STOP);
  EXPECT_TRUE(Log::Contains("REWARD_RESULT === STOP"));
  EXPECT_EQ(ads->onRewardHandler.CountOf(hint_), 0) << "the handler leaves the event";
  EXPECT_EQ(MainThreadDispatcher::Instance().Pending(), 0u);
  Frames(3);
  EXPECT_TRUE(Active(hint_->movie_window));
  EXPECT_FALSE(Active(hint_->AdNG));
  EXPECT_FALSE(PrefsStore::Instance().HasKey("Hint3_0"));
}

TEST_F(UI_HintTest, StoredUnlocksAreReadPerStageAndSurviveAReload) {
  hint_->TabChange(0);
  WatchVideo();
  ASSERT_EQ(Stored("Hint3_0"), "unlock");

  struct Case {
    int stage;
    const char* tab0;  // value stored for tab 0 of that stage before the window starts; null: kept
    bool unlocked;
  };
  const Case cases[] = {
      {3, nullptr, true},                         // reopening the stage shows hint 1 at once
      {4, nullptr, false},                        // another stage's unlocks are its own
      {5, "lock", false},  {5, "UNLOCK", false},  // neither word: the default
      {5, "", false},      {5, "unlock", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + (c.tab0 ? c.tab0 : "-"));
    stage_ = c.stage;
    if (c.tab0) PrefsStore::Instance().SetString("Hint" + std::to_string(c.stage) + "_0", c.tab0);
    Restart();
    hint_->Init();
    hint_->TabChange(0);
    EXPECT_EQ(Active(hint_->hint_tab_off[1]), c.unlocked);
    EXPECT_FALSE(Active(hint_->hint_tab_off[2]));
    EXPECT_EQ(Active(hint_->hint_view[0]), c.unlocked);
    EXPECT_EQ(Active(hint_->movie_window), !c.unlocked);
  }
}

TEST_F(UI_HintTest, NoOnTheOfferGoesBackToTabZero) {
  hint_->Init();
  hint_->TabChange(0);
  hint_->HintAdsCansel();
  EXPECT_TRUE(Active(hint_->hint_tab[0]));
  EXPECT_TRUE(Active(hint_->movie_window)) << "tab 0 is still locked, so its offer shows again";

  PrefsStore::Instance().SetString("Hint3_0", "unlock");
  hint_->TabChange(1);
  ASSERT_TRUE(Active(hint_->movie_window));
  hint_->HintAdsCansel();
  EXPECT_TRUE(Active(hint_->hint_tab[0]));
  EXPECT_FALSE(Active(hint_->hint_tab[1]));
  EXPECT_FALSE(Active(hint_->movie_window));
  EXPECT_TRUE(Active(hint_->hint_view[0]));
  EXPECT_FALSE(Active(hint_->hint_view[1]));
}

TEST_F(UI_HintTest, TextsGoToTheirTabsAndGrowWithTheirText) {
  hint_->SetHintText("first hint", "the answer", "second hint");
  EXPECT_EQ(hint_->hint_label[0]->text, "first hint");
  EXPECT_EQ(hint_->hint_label[1]->text, "second hint");
  EXPECT_EQ(hint_->hint_label[2]->text, "the answer");
  for (Label* label : hint_->hint_label) EXPECT_EQ(label->overflow, Label::Overflow::ResizeHeight);

  // out-of-range tabs are refused without touching the window
  hint_->TabChange(0);
  hint_->TabChange(3);
  hint_->TabChange(-1);
  EXPECT_TRUE(Active(hint_->hint_tab[0]));
  EXPECT_TRUE(Log::Contains("UI_Hint: no tab 3"));
}

TEST_F(UI_HintTest, ResultAfterTheWindowIsGoneIsDropped) {
  hint_->TabChange(0);
  ASSERT_TRUE(RunUntil([&] { return VideoReady(); }));
  hint_->HintAds();
  ASSERT_TRUE(ads_->IsVideoShowing());
  GameObject::Destroy(hint_->obj);  // the scene goes while the video plays
  hint_ = nullptr;
  ASSERT_TRUE(RunUntil([&] { return !ads_->IsVideoShowing(); }));
  Frames(3);
  EXPECT_TRUE(Log::Contains("REWARD_RESULT === SUCESS"));
  EXPECT_FALSE(Log::Contains("Reward Sucess"));
  EXPECT_FALSE(PrefsStore::Instance().HasKey("Hint3_0"));
}
