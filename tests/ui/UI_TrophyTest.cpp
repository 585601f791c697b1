// Trophies: the stored ones show as earned when the panel starts, earning stores at once and is seen by
// the next scene, and damaged or out-of-range input never breaks the panel.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Trophy.h"

using namespace mw;

namespace {
constexpr float kDt = 1.0f / 60.0f;
// This grey must differ from the full white that Earned looks for, so that an earned mark and an
// unearned one can't be confused.
const Color kGrey{0.3f, 0.3f, 0.3f, 0.5f};

class UI_TrophyTest : public ::testing::Test {
 protected:
  // Only the store is opened here. The scene waits for NewScene, so a test can write its Trophy_
  // keys before the panel starts.
  void SetUp() override { PrefsStore::Instance().Open(":memory:"); }
  void TearDown() override { Engine::Shutdown(); }

  // A new scene with a panel of three trophies in their unearned scene look; Start runs on the first frame.
  void NewScene() {
    mw::testing::StartEmptyScene();
    GameObject* panel = SceneManager::CreateObject("Trophies");
    panel->SetLayer(Layer::UI);
    ui_ = panel->AddComponent<UI_Trophy>();
    ui_->obj = panel;
    for (int i = 0; i < 3; ++i) {
      GameObject* t = panel->AddChild("Trophy" + std::to_string(i));
      t->AddChild("Trophy_Mark")->AddComponent<Sprite>()->color = kGrey;
      t->AddChild("Trophy_Title")->AddComponent<Label>()->text = "???";
      ui_->trophy.push_back(t);
      // Entry i of param belongs to trophy i: Earned expects "Title 1" on trophy 1, so both lists
      // must grow together.
      ui_->param.push_back({"Title " + std::to_string(i), "unused"});
    }
    // The tick comes last because the panel must have its lists when Start runs; filled later,
    // they would miss the pass that shows the stored trophies.
    Engine::Tick(kDt);
  }
  bool Earned(int i) {
    Color c = ui_->trophy[i]->Find("Trophy_Mark")->GetComponent<Sprite>()->color;
    std::string title = ui_->trophy[i]->Find("Trophy_Title")->GetComponent<Label>()->text;
    if (c == Color{1, 1, 1, 1} && title == "Title " + std::to_string(i)) return true;
    EXPECT_EQ(c, kGrey) << "unearned trophy " << i << " keeps its scene look";
    EXPECT_EQ(title, "???");
    return false;
  }

  // Points into the latest scene; NewScene replaces it, so don't keep a copy across that call.
  UI_Trophy* ui_ = nullptr;
};
}  // namespace

TEST_F(UI_TrophyTest, StoredTrophiesShowAsEarnedWhenThePanelStarts) {
  PrefsStore::Instance().SetString("Trophy_0", "get");
  PrefsStore::Instance().SetString("Trophy_1", "non");
  PrefsStore::Instance().SetString("Trophy_2", "GET");  // neither word: not earned
  NewScene();
  EXPECT_TRUE(Earned(0));
  EXPECT_FALSE(Earned(1));
  EXPECT_FALSE(Earned(2));
}

TEST_F(UI_TrophyTest, EarningStoresAtOnceAndTheNextSceneShowsIt) {
  NewScene();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Earned(i)) << "no keys: every trophy keeps its look";
  ui_->TrophyGet(2);
  EXPECT_TRUE(Earned(2));
  EXPECT_EQ(PrefsStore::Instance().GetString("Trophy_2"), "get");
  // Earning the same trophy twice must change neither its look nor its key.
  ui_->TrophyGet(2);
  EXPECT_TRUE(Earned(2));
  EXPECT_EQ(PrefsStore::Instance().GetString("Trophy_2"), "get");

  NewScene();
  EXPECT_TRUE(Earned(2));
  EXPECT_FALSE(Earned(0));
  EXPECT_FALSE(Earned(1));
}

TEST_F(UI_TrophyTest, UnknownTrophyIsRefusedAndThePanelToggles) {
  NewScene();
  Log::Clear();
  // With three trophies the valid numbers are 0 to 2, so these are the nearest wrong ones on
  // either side.
  for (int num : {3, -1}) {
    ui_->TrophyGet(num);
    EXPECT_FALSE(PrefsStore::Instance().HasKey("Trophy_" + std::to_string(num)));
  }
  EXPECT_TRUE(Log::Contains("UI_Trophy: no trophy 3"));
  ui_->TrophyChange(false);
  EXPECT_FALSE(ui_->obj->activeSelf());
  ui_->TrophyChange(true);
  EXPECT_TRUE(ui_->obj->activeSelf());
}
