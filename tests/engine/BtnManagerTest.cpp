// The button hub: every handler's sound and lock group, the lock timing frame by frame on the virtual
// clock, the clear button's long lock and the item-box slot numbers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/BtnManager.h"
#include "engine/GameManager.h"
#include "engine/ItemManager.h"
#include "engine/UpscreenManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A script that only records what the buttons forward to it; no start sequence and no tap dispatch.
class ProbeScript : public GameManager {
 public:
  int back_actions = 0;
  void Start() override {}
  void Update() override {}
  void BackBtnAction() override { ++back_actions; }
};

class BtnManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    ASSERT_TRUE(mw::PrefsStore::Instance().Open(":memory:"));
    backend_ = std::make_shared<mw::SilentAudioBackend>([] { return mw::Time::time(); });
    player_ = std::make_unique<mw::AudioItemPlayer>(backend_);
    for (const char* name : {"btn_move", "btn_tap", "btn_close", "btn_clear", "btn_menu", "btn_cancel",
                             "btn_title", "btn_hint", "btn_item"})
      player_->AddItem({name, name, "SE", 1.0f, false});
    player_->AddItem({"bgm_stage", "bgm_stage", "BGM", 1.0f, true});
    player_->AddItem({"bgm_rain", "bgm_rain", "BGS", 1.0f, true});
    player_->SetTraceHook([this](const std::string& kind, const std::string& name) {
      if (kind == "sound") sounds_.push_back(name);
    });
    mw::AudioItemPlayer::SetCurrent(player_.get());
    mw::Engine::AddHook(mw::EnginePhase::AfterUpdate, "audio items", [this] { player_->Update(); });
    btn_ = mw::SceneManager::CreateObject("BtnManager")->AddComponent<BtnManager>();
  }
  void TearDown() override {
    mw::Engine::Shutdown();
    mw::AudioItemPlayer::SetCurrent(nullptr);
  }
  int Count(const std::string& sound) const {
    int n = 0;
    for (const auto& s : sounds_) n += s == sound;
    return n;
  }

  std::shared_ptr<mw::SilentAudioBackend> backend_;
  std::unique_ptr<mw::AudioItemPlayer> player_;
  std::vector<std::string> sounds_;
  BtnManager* btn_ = nullptr;
};

enum class When { Before, After, None };

struct HandlerCase {
  const char* name;
  void (*press)(BtnManager&);
  const char* sound;
  When when;
  bool BtnManager::*group;
};

const HandlerCase kHandlers[] = {
    {"BtnMoveLeft", [](BtnManager& b) { b.BtnMoveLeft(); }, "btn_move", When::Before,
     &BtnManager::bottom_limiter},
    {"BtnMoveRight", [](BtnManager& b) { b.BtnMoveRight(); }, "btn_move", When::Before,
     &BtnManager::bottom_limiter},
    {"BtnMoveCenter", [](BtnManager& b) { b.BtnMoveCenter(); }, "btn_move", When::Before,
     &BtnManager::bottom_limiter},
    {"BtnTap", [](BtnManager& b) { b.BtnTap(); }, "btn_tap", When::Before, &BtnManager::bottom_limiter},
    {"BtnBack", [](BtnManager& b) { b.BtnBack(); }, "btn_close", When::Before, &BtnManager::bottom_limiter},
    {"BtnClose", [](BtnManager& b) { b.BtnClose(); }, "btn_close", When::Before, &BtnManager::bottom_limiter},
    {"BtnMenuShow", [](BtnManager& b) { b.BtnMenuShow(); }, "btn_menu", When::After,
     &BtnManager::top_limiter},
    {"BtnHintMenuShow", [](BtnManager& b) { b.BtnHintMenuShow(); }, "btn_hint", When::After,
     &BtnManager::top_limiter},
    {"BtnMenuClose", [](BtnManager& b) { b.BtnMenuClose(); }, "btn_cancel", When::Before,
     &BtnManager::system_limiter},
    {"BtnTitle", [](BtnManager& b) { b.BtnTitle(); }, "btn_title", When::Before, &BtnManager::system_limiter},
    {"BtnSelect", [](BtnManager& b) { b.BtnSelect(); }, "btn_title", When::Before,
     &BtnManager::system_limiter},
    {"BtnNext", [](BtnManager& b) { b.BtnNext(); }, "btn_tap", When::Before, &BtnManager::system_limiter},
    {"BtnRetry", [](BtnManager& b) { b.BtnRetry(); }, "btn_tap", When::Before, &BtnManager::system_limiter},
    {"BtnContinueYes", [](BtnManager& b) { b.BtnContinueYes(); }, "btn_tap", When::Before,
     &BtnManager::system_limiter},
    {"BtnContinueNo", [](BtnManager& b) { b.BtnContinueNo(); }, "btn_tap", When::Before,
     &BtnManager::system_limiter},
    {"BtnHintMenuClose", [](BtnManager& b) { b.BtnHintMenuClose(); }, "btn_cancel", When::Before,
     &BtnManager::system_limiter},
    {"BtnHint", [](BtnManager& b) { b.BtnHint(); }, "btn_tap", When::Before, &BtnManager::system_limiter},
    {"BtnHint2", [](BtnManager& b) { b.BtnHint2(); }, "btn_tap", When::Before, &BtnManager::system_limiter},
    {"BtnAnswer", [](BtnManager& b) { b.BtnAnswer(); }, "btn_tap", When::Before, &BtnManager::system_limiter},
    {"BtnHintYes", [](BtnManager& b) { b.BtnHintYes(); }, "", When::None, &BtnManager::system_limiter},
    {"BtnHintNo", [](BtnManager& b) { b.BtnHintNo(); }, "", When::None, &BtnManager::system_limiter},
    {"BtnBackLogShow", [](BtnManager& b) { b.BtnBackLogShow(); }, "btn_tap", When::Before,
     &BtnManager::system_limiter},
    {"BtnBackLogClose", [](BtnManager& b) { b.BtnBackLogClose(); }, "btn_close", When::Before,
     &BtnManager::system_limiter},
    {"BtnMoreApp", [](BtnManager& b) { b.BtnMoreApp(); }, "", When::None, &BtnManager::system_limiter},
};

// Without a script the handlers still run their sound and lock steps, which is all this table checks.
TEST_F(BtnManagerTest, EveryHandlerSoundsAndLocksOnlyItsOwnGroup) {
  bool BtnManager::*groups[] = {&BtnManager::top_limiter, &BtnManager::bottom_limiter,
                                &BtnManager::system_limiter, &BtnManager::item_limiter};
  for (const HandlerCase& c : kHandlers) {
    SCOPED_TRACE(c.name);
    btn_->AllBtnLimiter(false);
    sounds_.clear();

    // Free: the sound once, then the group is held for about a frame.
    c.press(*btn_);
    EXPECT_EQ(sounds_, *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    for (auto g : groups) EXPECT_EQ(btn_->*g, g == c.group);
    mw::Engine::Tick(kFrame);
    EXPECT_FALSE(btn_->*c.group);

    // Locked: a sound played before the check still plays, and no limiter routine is started that would
    // clear the lock.
    sounds_.clear();
    btn_->*c.group = true;
    c.press(*btn_);
    if (c.when == When::Before)
      EXPECT_EQ(sounds_, std::vector<std::string>{c.sound});
    else
      EXPECT_TRUE(sounds_.empty());
    mw::Engine::Tick(kFrame);
    mw::Engine::Tick(kFrame);
    EXPECT_TRUE(btn_->*c.group);
  }
}

TEST_F(BtnManagerTest, APressIsHandledOnceAndTheNextFrameIsStillLocked) {
  auto* script = mw::SceneManager::CreateObject("Script")->AddComponent<ProbeScript>();
  btn_->game = script;

  // Two presses in one frame: handled once, both sound.
  btn_->BtnClose();
  btn_->BtnClose();
  EXPECT_EQ(script->back_actions, 1);
  EXPECT_EQ(Count("btn_close"), 2);

  // A finger press arrives in the input phase, before the routines run: a press in the frame after a
  // handled one still meets the lock, the one after that gets through.
  std::vector<long> press_frames{2, 3, 4};
  std::vector<int> handled_after;
  mw::Engine::AddHook(mw::EnginePhase::Input, "press", [&] {
    for (long f : press_frames)
      if (mw::Time::frameCount() == f) btn_->BtnClose();
  });
  mw::Engine::AddHook(mw::EnginePhase::EndFrame, "count",
                      [&] { handled_after.push_back(script->back_actions); });
  for (int i = 0; i < 5; ++i) mw::Engine::Tick(kFrame);
  // frame 1 releases the first press; 2 is handled; 3 is locked; 4 is handled; 5 nothing.
  EXPECT_EQ(handled_after, (std::vector<int>{1, 2, 2, 3, 3}));
  EXPECT_FALSE(btn_->bottom_limiter);
}

TEST_F(BtnManagerTest, LimiterRoutinesClearTheirFlagEvenWhenAScriptSetItMeanwhile) {
  btn_->BtnMenuShow();
  btn_->top_limiter = true;  // a script's event begins in the same frame
  btn_->item_limiter = true;
  mw::Engine::Tick(kFrame);
  EXPECT_FALSE(btn_->top_limiter);
  EXPECT_TRUE(btn_->item_limiter);  // never touched by the handlers' routines

  // The limiter routines themselves, with a longer hold: set at once, cleared once the time is up.
  btn_->StartRoutine("SystemButtonLimiter", btn_->SystemButtonLimiter(0.1f));
  EXPECT_TRUE(btn_->system_limiter);
  for (int i = 0; i < 5; ++i) mw::Engine::Tick(kFrame);
  EXPECT_TRUE(btn_->system_limiter);
  mw::Engine::Tick(kFrame);
  EXPECT_FALSE(btn_->system_limiter);
}

TEST_F(BtnManagerTest, AllBtnLimiterHoldsEveryGroupUntilReleased) {
  btn_->AllBtnLimiter(true);
  btn_->BtnMoveLeft();
  btn_->BtnMenuShow();
  btn_->BtnMoreApp();
  for (int i = 0; i < 10; ++i) mw::Engine::Tick(kFrame);
  EXPECT_TRUE(btn_->top_limiter && btn_->bottom_limiter && btn_->system_limiter && btn_->item_limiter);
  btn_->AllBtnLimiter(false);
  EXPECT_FALSE(btn_->top_limiter || btn_->bottom_limiter || btn_->system_limiter || btn_->item_limiter);
}

TEST_F(BtnManagerTest, ClearButtonHoldsThePanelButtonsUntilReleased) {
  btn_->BtnClear();
  EXPECT_TRUE(btn_->system_limiter);
  EXPECT_EQ(Count("btn_clear"), 1);
  for (int i = 0; i < 120; ++i) mw::Engine::Tick(kFrame);
  EXPECT_TRUE(btn_->system_limiter);  // no timeout: only the step to the between-stages panel frees it

  btn_->BtnClear();  // a second press before the panel is up only sounds
  btn_->BtnNext();
  EXPECT_EQ(Count("btn_clear"), 2);
  mw::Engine::Tick(kFrame);
  EXPECT_TRUE(btn_->system_limiter);

  btn_->system_limiter = false;  // the between-stages panel is up
  btn_->BtnMoreApp();
  EXPECT_TRUE(btn_->system_limiter);
  mw::Engine::Tick(kFrame);
  EXPECT_FALSE(btn_->system_limiter);
}

TEST_F(BtnManagerTest, SceneButtonsStopTheMusicEvenWhenLocked) {
  player_->PlayMusic("bgm_stage");
  player_->Play("bgm_rain");
  btn_->system_limiter = true;
  btn_->BtnTitle();
  EXPECT_EQ(Count("btn_title"), 1);
  // Half a second of fade, then both are gone.
  for (int i = 0; i < 20; ++i) mw::Engine::Tick(kFrame);
  EXPECT_EQ(player_->CurrentMusic(), "bgm_stage");
  for (int i = 0; i < 12; ++i) mw::Engine::Tick(kFrame);
  EXPECT_EQ(player_->CurrentMusic(), "");
  EXPECT_FALSE(player_->IsPlaying("bgm_rain"));
  EXPECT_EQ(mw::SceneManager::ActiveScene()->name(), "S");
}

TEST_F(BtnManagerTest, ItemBoxIgnoresTapsWhileItsLimiterIsSet) {
  mw::GameObject slot("ItemBox_03");
  btn_->item_limiter = true;
  btn_->BtnItemSelect(&slot);
  EXPECT_FALSE(btn_->top_limiter);  // not handled, so no lock was started
  btn_->BtnMenuShow();              // the menu still answers
  EXPECT_TRUE(btn_->top_limiter);
  EXPECT_EQ(Count("btn_menu"), 1);
  mw::Engine::Tick(kFrame);

  btn_->item_limiter = false;
  btn_->BtnItemSelect(&slot);
  EXPECT_TRUE(btn_->top_limiter);
  EXPECT_EQ(sounds_.size(), 1u);  // the item box has no sound of its own here
  mw::Engine::Tick(kFrame);
  btn_->BtnItemSelect(nullptr);  // a missing object reads as slot 0 and does not crash
}

// Through the script into the item box: the digits of the tapped slot object pick the slot, and the
// second tap zooms the item into its upscreen.
TEST_F(BtnManagerTest, ItemBoxTapsReachTheSlotNamedByTheObjectsDigits) {
  auto* script = mw::SceneManager::CreateObject("Script")->AddComponent<ProbeScript>();
  script->ads_limiter = true;  // keeps the banner out of it
  btn_->game = script;
  mw::GameObject* box = mw::SceneManager::CreateObject("ItemManager");
  box->SetLayer(mw::Layer::UI);
  script->item = box->AddComponent<ItemManager>();
  for (int i = 0; i < 6; ++i) {
    mw::GameObject* slot = box->AddChild("ItemBox_0" + std::to_string(i));
    slot->AddComponent<mw::BoxCollider2D>();
    slot->AddChild("UseItem")->AddComponent<mw::Sprite>();
    slot->AddChild("ItemSelect");
    script->item->item_box.push_back(slot);
  }
  script->item->InitItem();
  mw::GameObject* ups = mw::SceneManager::CreateObject("Upscreen");
  ups->AddChild("item_knife_01")->localPosition = {50, 0, 1};
  script->up_screen = ups->AddComponent<UpscreenManager>();
  script->up_screen->InitUpscreen();
  for (const char* name : {"item_a_01", "item_b_01", "item_c_01", "item_knife_01"})
    script->item->ItemEnable(name, false);

  mw::GameObject* slot3 = script->item->item_box[3];
  const char* expected[] = {"item_knife_01_use", "item_knife_01_up", ""};
  for (const char* state : expected) {
    btn_->BtnItemSelect(slot3);
    EXPECT_EQ(script->item->item_state, state);
    if (std::string(state).ends_with("_up")) {
      EXPECT_EQ(script->up_screen->now_up, "item_knife_01");
    }
    btn_->BtnItemSelect(slot3);  // the same frame: locked
    EXPECT_EQ(script->item->item_state, state);
    mw::Engine::Tick(kFrame);
  }
  EXPECT_EQ(Count("btn_item"), 3);
}

// With no clear panel to hide, the step to the between-stages panel finishes at once; the lock it
// releases must not be set again after it.
TEST_F(BtnManagerTest, ClearButtonLockIsReleasedByTheStepToTheNextPanel) {
  auto* script = mw::SceneManager::CreateObject("Script")->AddComponent<ProbeScript>();
  script->btn = btn_;
  script->ads_limiter = true;  // no rectangle banner in this test
  btn_->game = script;
  btn_->BtnClear();
  EXPECT_FALSE(btn_->system_limiter);
}

TEST(BtnManagerSlotNumber, DigitsOfTheNameGiveTheSlot) {
  struct Case {
    const char* name;
    int slot;
  } cases[] = {
      {"ItemBox_03", 3},
      {"Item0Box3", 3},
      {"ItemBox", 0},
      {"", 0},
      {"Slot_12", 12},
      {"a1b2c3", 123},
      {"ItemBox_-2", 2},
      {"９", 0},
      {"2147483647", 2147483647},
      {"99999999999999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BtnManager::SlotNumber(c.name), c.slot) << c.name;
}

}  // namespace
