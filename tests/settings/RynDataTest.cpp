// The read facade over the one shared table: defaults, the shared object, the packaged file, and a
// table that cannot be loaded mid-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "settings/RynData.h"
#include "settings/RynDataUtility.h"

namespace Ryn {
namespace {

using Extensions::DEVICE_TYPE;
using Extensions::RynDataUtility;

class RynDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_path_ = RynDataUtility::AssetPath();
    mw::Log::Clear();
  }
  void TearDown() override { RynDataUtility::SetAssetPath(saved_path_); }

  static void UseTable(const char* yaml) { RynDataUtility::Use(RynDataAsset::Parse(yaml, "test.yaml")); }

  std::string saved_path_;
};

TEST_F(RynDataTest, TypedReadsWithAndWithoutDefaults) {
  UseTable(
      "datas:\n"
      "  - {key: n, value: \"12\"}\n"
      "  - {key: bad_n, value: \"12a\"}\n"
      "  - {key: f, value: \"0.75\"}\n"
      "  - {key: b, value: \"TRUE\"}\n"
      "  - {key: s, value: \"text\"}\n"
      "  - {key: ios, value: \"9\", devicetype: IOS}\n");
  // Present keys convert; an ill-typed value gives zero even with a default, as the key exists.
  EXPECT_EQ(RynData::GetInt("n"), 12);
  EXPECT_EQ(RynData::GetInt("n", 7), 12);
  EXPECT_EQ(RynData::GetInt("bad_n", 7), 0);
  EXPECT_FLOAT_EQ(RynData::GetFloat("f", 3.0f), 0.75f);
  EXPECT_FLOAT_EQ(RynData::GetFloat("s", 3.0f), 0.0f);
  EXPECT_TRUE(RynData::GetBool("b"));
  EXPECT_FALSE(RynData::GetBool("n", true));
  EXPECT_EQ(RynData::GetString("s", "x"), "text");
  // An entry for the other platform only: the key exists, so the default is not used either.
  EXPECT_TRUE(RynData::HasKey("ios"));
  EXPECT_EQ(RynData::GetInt("ios"), 0);
  EXPECT_EQ(RynData::GetInt("ios", 7), 0);
  // Missing keys: zero values, or the caller's default.
  EXPECT_FALSE(RynData::HasKey("missing"));
  EXPECT_EQ(RynData::GetInt("missing"), 0);
  EXPECT_EQ(RynData::GetInt("missing", 7), 7);
  EXPECT_FLOAT_EQ(RynData::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_TRUE(RynData::GetBool("missing", true));
  EXPECT_EQ(RynData::GetString("missing"), "");
  EXPECT_EQ(RynData::GetString("missing", "x"), "x");
}

TEST_F(RynDataTest, ReaderAndRefresherShareOneTable) {
  UseTable("datas:\n  - {key: tool_top, value: \"0\"}\n");
  RynDataAsset* table = RynDataUtility::GetAssetData();
  EXPECT_EQ(table, RynDataUtility::LoadAsset());
  EXPECT_EQ(RynData::GetInt("tool_top"), 0);
  table->GetDatas()[0].SetValue("24");  // as the settings refresh does
  EXPECT_EQ(RynData::GetInt("tool_top"), 24);
  UseTable("datas:\n  - {key: tool_top, value: \"3\"}\n");
  EXPECT_EQ(table, RynDataUtility::GetAssetData());  // replaced in place: old pointers stay good
  EXPECT_EQ(table->Convert<int32_t>("tool_top"), 3);
}

TEST_F(RynDataTest, PackagedTableCarriesEveryKeyTheGameReads) {
  RynDataUtility::SetAssetPath(std::string(MW_DATA_DIR) + "/settings/RynDataAsset.yaml");
  RynDataAsset* table = RynDataUtility::LoadAsset();
  EXPECT_EQ(RynData::GetString("adenable"), "adon");
  const std::regex integer("-?[0-9]+");
  for (const char* key : {"tool_top", "tool_bottom", "tool_bottom_ipad", "rynadrate"}) {
    ASSERT_TRUE(RynData::HasKey(key)) << key;
    const auto it = std::find_if(table->datas.begin(), table->datas.end(), [&](const Data& d) {
      return d.key == key && d.devicetype != DEVICE_TYPE::IOS;
    });
    ASSERT_NE(it, table->datas.end()) << key << " has no entry for this platform";
    EXPECT_TRUE(std::regex_match(it->value, integer)) << key << " = \"" << it->value << '"';
  }
  EXPECT_TRUE(RynData::HasKey("worldisad"));
}

TEST_F(RynDataTest, UnloadableTableMidRunIsLoggedAndReadsGiveDefaults) {
  const auto path =
      std::filesystem::temp_directory_path() / ("mw_ryndata_" + std::to_string(::getpid()) + ".yaml");
  std::ofstream(path) << "datas:\n  - {key: tool_top, value: \"5\", devicetype: PHONE}\n";
  RynDataUtility::SetAssetPath(path.string());

  EXPECT_THROW(RynDataUtility::LoadAsset(), mw::LoadError);  // what start-up sees
  EXPECT_EQ(RynData::GetInt("tool_top", 7), 7);              // what a read during play sees
  EXPECT_EQ(RynData::GetString("adenable"), "");
  EXPECT_TRUE(mw::Log::Contains("settings table not loaded"));
  EXPECT_TRUE(mw::Log::Contains(path.string() + ":2:"));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace Ryn
