// The game's trophies as the player sees them: the record screen has a row per stage trophy, laid out
// two to a line, and shows the stored ones with their titles; the stage panel and the record list the
// same eight, and every title and description reads in Japanese too.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

#include "engine/Language.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "tests/app/MenuSceneRig.h"

namespace {

const std::string kData = std::string(MW_SOURCE_DIR) + "/data";

struct Entry {
  std::string title, description;
};

// The trophy panel's `param` list on the object `managers` of a scene or prefab file.
std::vector<Entry> TrophyParams(const YAML::Node& managers) {
  std::vector<Entry> out;
  for (const YAML::Node& c : managers["components"])
    if (c["type"].as<std::string>() == "UI_Trophy")
      for (const YAML::Node& p : c["param"])
        out.push_back({p["title"].as<std::string>(), p["description"].as<std::string>()});
  return out;
}

YAML::Node Child(const YAML::Node& parent, const std::string& name) {
  for (const YAML::Node& c : parent["children"])
    if (c["name"] && c["name"].as<std::string>() == name) return c;
  ADD_FAILURE() << "no object " << name;
  return YAML::Node();
}

// The rig's store, audio and links, with the real record scene.
class TrophyRecordTest : public menu_rig::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    mw::SceneManager::SetBuilder(mw::SceneLoader::Builder());
  }
};

}  // namespace

TEST_F(TrophyRecordTest, StageAndRecordListTheSameTrophiesInBothLanguages) {
  const std::vector<Entry> stage =
      TrophyParams(Child(YAML::LoadFile(kData + "/prefabs/stage_ui.yaml"), "Managers"));
  const YAML::Node result_root = YAML::LoadFile(kData + "/scenes/Result.yaml")["objects"][0];
  const std::vector<Entry> record = TrophyParams(Child(result_root, "Managers"));
  ASSERT_EQ(stage.size(), 8u);
  ASSERT_EQ(record.size(), stage.size());
  Language::LoadTable(kData);
  Language::Use(Language::Kind::Japanese);
  for (size_t i = 0; i < stage.size(); ++i) {
    SCOPED_TRACE("trophy " + std::to_string(i));
    EXPECT_EQ(record[i].title, stage[i].title);
    EXPECT_EQ(record[i].description, stage[i].description);
    EXPECT_NE(Language::Text(stage[i].title), stage[i].title);
    EXPECT_NE(Language::Text(stage[i].description), stage[i].description);
  }
  Language::Use(Language::Kind::English);
}

TEST_F(TrophyRecordTest, TheRecordShowsTheEarnedTrophiesByTitle) {
  mw::PrefsStore::Instance().SetString("Trophy_3", "get");
  mw::PrefsStore::Instance().SetString("Trophy_5", "get");
  Open("Result");
  Frames(2);
  const std::string hidden = "Not yet earned";
  const std::vector<std::string> shown = {
      hidden, hidden, hidden, "Out of the House", hidden, "All That Glitters", hidden, hidden};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const std::string row = "ResultRoot/Record/Trophies/TrophyRow_" + std::to_string(i);
    mw::GameObject* title = Object(row + "/Trophy_Title");
    mw::GameObject* mark = Object(row + "/Trophy_Mark");
    ASSERT_TRUE(title && mark);
    EXPECT_EQ(title->GetComponent<mw::Label>()->text, shown[i]);
    const bool earned = shown[i] != hidden;
    EXPECT_EQ(mark->GetComponent<mw::Sprite>()->color == (mw::Color{1, 1, 1, 1}), earned);
  }
}

// The rows come one per stage of the stage list, each stage's trophy its row, two to a line from the
// top left as the record lays them out.
TEST_F(TrophyRecordTest, TheRecordHasARowPerStageTrophyTwoToALine) {
  Open("Result");
  Frames(1);
  mw::GameObject* rows = Object("ResultRoot/Record/Trophies");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->children().size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    mw::GameObject* row = Object("ResultRoot/Record/Trophies/TrophyRow_" + std::to_string(i));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_FLOAT_EQ(row->localPosition.x, i % 2 == 0 ? -280 : 280);
    EXPECT_FLOAT_EQ(row->localPosition.y, 150 - 130 * (i / 2));
  }
}
