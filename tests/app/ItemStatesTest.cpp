// Item descriptions that follow what the item's close-up shows, on the shipped stages.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/AppTypes.h"
#include "engine/ItemManager.h"
#include "engine/Language.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Sprite.h"

using namespace mw;

namespace {

// Each test starts from a shut-down engine with the game's types registered and the loader pointed
// at the shipped data, so LoadSceneNow builds the real stage scenes. No test ticks the engine:
// they read the item table, or call the manager directly. TearDown returns the language to
// English, because that setting is static and would otherwise carry over into the next test.
class ItemStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    Engine::Shutdown();
    SceneLoader::SetDataDir(MW_DATA_DIR);
    SceneManager::SetBuilder(SceneLoader::Builder());
  }
  void TearDown() override {
    Engine::Shutdown();
    Language::Use(Language::Kind::English);
  }

  // Searches the loaded scene's item table by sprite name and gives the first match, or null
  // without a manager or a match. The pointer leads into the manager's own data, so it must not be
  // used after another scene is loaded.
  const ItemData* Entry(const std::string& item) {
    auto* items = SceneManager::FindComponent<ItemManager>();
    if (!items) return nullptr;
    for (const ItemData& d : items->item_setting.data)
      if (d.sprite_name == item) return &d;
    return nullptr;
  }
};

TEST_F(ItemStatesTest, EveryStateOfTheShippedItemsNamesAnObjectAndHasItsJapanese) {
  Language::LoadTable(MW_DATA_DIR);
  int states = 0;
  for (int stage = 0; stage <= 8; ++stage) {
    const std::string scene = "Stage0" + std::to_string(stage);
    SCOPED_TRACE(scene);
    SceneManager::LoadSceneNow(scene);
    auto* items = SceneManager::FindComponent<ItemManager>();
    ASSERT_NE(items, nullptr);
    for (const ItemData& d : items->item_setting.data)
      for (const ItemStateText& s : d.states) {
        ++states;
        // A state is tied to an object being shown or being hidden; when both paths are set, only
        // the shown one is checked.
        const std::string& path = s.shown.empty() ? s.hidden : s.shown;
        EXPECT_NE(SceneManager::FindPath(path), nullptr) << d.sprite_name << ": no object " << path;
        EXPECT_NE(s.text, d.text) << d.sprite_name;
        // A text that comes back unchanged counts as untranslated. Japanese is on only for this
        // lookup, and a failed EXPECT does not leave the loop, so English is always restored.
        Language::Use(Language::Kind::Japanese);
        EXPECT_NE(Language::Text(s.text), s.text) << d.sprite_name << " has no Japanese for: " << s.text;
        Language::Use(Language::Kind::English);
      }
  }
  // Without this the test would pass on data that has no states at all.
  EXPECT_GT(states, 0);
}

// An item whose description changes with its state shows a picture that agrees in the item box: a
// box whose lock has let go is not drawn with the lock still on it.
TEST_F(ItemStatesTest, EveryStateThatChangesTheDescriptionHasItsOwnIcon) {
  std::set<std::string> lacking;
  for (int stage = 0; stage <= 8; ++stage) {
    const std::string scene = "Stage0" + std::to_string(stage);
    SceneManager::LoadSceneNow(scene);
    auto* items = SceneManager::FindComponent<ItemManager>();
    ASSERT_NE(items, nullptr) << scene;
    for (const ItemData& d : items->item_setting.data)
      for (const ItemStateText& s : d.states) {
        // Repeating the item's own sprite name is as bad as naming no icon, since the picture
        // would not change. The set keeps one entry per scene and item, however many of its states
        // lack an icon, and the final comparison prints them all together.
        if (s.icon.empty() || s.icon == d.sprite_name) {
          lacking.insert(scene + " " + d.sprite_name);
          continue;
        }
        EXPECT_TRUE(std::filesystem::exists(std::string(MW_DATA_DIR) + "/art/" + s.icon + ".svg"))
            << scene << " " << d.sprite_name << ": no art for icon " << s.icon;
      }
  }
  EXPECT_EQ(lacking, std::set<std::string>{});
}

TEST_F(ItemStatesTest, ThePouchReadsAndLooksAsItsCloseUpShowsIt) {
  SceneManager::LoadSceneNow("Stage05");
  const ItemData* pouch = Entry("item_pouch_01");
  auto* items = SceneManager::FindComponent<ItemManager>();
  ASSERT_TRUE(pouch && items);
  GameObject* keypad = SceneManager::FindPath("House/Upscreen/item_pouch_01/St05_Input_02");
  GameObject* open = SceneManager::FindPath("House/Upscreen/item_pouch_01/St05_Pouch_Open");
  ASSERT_TRUE(keypad && open);
  items->InitItem();
  items->ItemEnable("item_pouch_01", false);
  Sprite* slot = items->item_sprite.front();
  ASSERT_NE(slot, nullptr);
  // The description is worked out on request, but the slot's picture is refreshed in LateUpdate,
  // which is called by hand here because no frame runs.
  auto look = [&] {
    items->LateUpdate();
    return slot->sprite_name;
  };

  EXPECT_EQ(pouch->TextNow(), pouch->text);  // zipped shut behind its keypad
  EXPECT_EQ(look(), "item_pouch_01");
  keypad->SetActive(false);  // the code taken
  EXPECT_NE(pouch->TextNow().find("free to open"), std::string::npos) << pouch->TextNow();
  EXPECT_EQ(look(), "item_pouch_02");
  // The keypad is still hidden at this point, so the condition of the previous step still holds
  // too; the unzipped state has to win over it.
  open->SetActive(true);  // unzipped
  EXPECT_NE(pouch->TextNow().find("unzipped"), std::string::npos) << pouch->TextNow();
  EXPECT_EQ(look(), "item_pouch_03");
  // and back again: the picture follows the state both ways
  keypad->SetActive(true);
  open->SetActive(false);
  EXPECT_EQ(look(), "item_pouch_01");
}

}  // namespace
