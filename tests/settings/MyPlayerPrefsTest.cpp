// The typed preference cache: write-back with its key index, rebuilding at the next start, and the
// deletions that act on the store at once.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "settings/MyPlayerPrefs.h"

namespace {

class MyPlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(prefs().Open(":memory:"));
    MyPlayerPrefs::Reload();
    mw::Log::Clear();
  }
  void TearDown() override { MyPlayerPrefs::Reload(); }
  static mw::PrefsStore& prefs() { return mw::PrefsStore::Instance(); }
};

TEST_F(MyPlayerPrefsTest, FlushWritesTextValuesAndTheIndexThatTheNextStartReads) {
  MyPlayerPrefs::SetInt("score", 120);
  MyPlayerPrefs::SetFloat("volume", 0.75f);
  MyPlayerPrefs::SetBoolean("muted", true);
  MyPlayerPrefs::SetString("name", "Ada, the second");  // a comma in a value is fine
  MyPlayerPrefs::SetValue("hero", "Kit");
  EXPECT_FALSE(prefs().HasKey("score"));  // nothing reaches the store before Flush
  MyPlayerPrefs::Flush();

  EXPECT_EQ(prefs().GetString("KeysInfo"), "hero_s,muted_b,name_s,score_i,volume_f");
  EXPECT_EQ(prefs().GetString("score"), "120");
  EXPECT_EQ(prefs().GetString("volume"), "0.75");
  EXPECT_EQ(prefs().GetString("muted"), "True");
  EXPECT_EQ(prefs().GetString("name"), "Ada, the second");

  MyPlayerPrefs::Reload();
  EXPECT_FALSE(MyPlayerPrefs::hashTableChanged());
  EXPECT_EQ(MyPlayerPrefs::GetInt("score"), 120);
  EXPECT_FLOAT_EQ(MyPlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_TRUE(MyPlayerPrefs::GetBoolean("muted"));
  EXPECT_EQ(MyPlayerPrefs::GetString("name"), "Ada, the second");
  EXPECT_EQ(MyPlayerPrefs::GetValue<std::string>("hero"), "Kit");
}

TEST_F(MyPlayerPrefsTest, IndexEntriesAreCutAtTheirLastTwoCharacters) {
  prefs().SetString("KeysInfo", "a_ib_i,flag_b,odd_x,missing_i,broken_i,ratio_f");
  prefs().SetString("a_ib", "5");
  prefs().SetString("flag", "true");  // only "True" is true
  prefs().SetString("odd", "1");
  prefs().SetString("broken", "12a");
  prefs().SetString("ratio", "-2.5");

  EXPECT_EQ(MyPlayerPrefs::GetInt("a_ib"), 5);
  EXPECT_TRUE(MyPlayerPrefs::HasKey("flag"));
  EXPECT_FALSE(MyPlayerPrefs::GetBoolean("flag"));
  EXPECT_FALSE(MyPlayerPrefs::HasKey("odd"));  // unknown suffix
  EXPECT_TRUE(MyPlayerPrefs::HasKey("missing"));
  EXPECT_EQ(MyPlayerPrefs::GetInt("missing"), 0);  // listed but never stored: its default text "0"
  EXPECT_FALSE(MyPlayerPrefs::HasKey("broken"));
  EXPECT_TRUE(mw::Log::Contains("\"broken\" is not an integer"));
  EXPECT_FLOAT_EQ(MyPlayerPrefs::GetFloat("ratio"), -2.5f);
}

TEST_F(MyPlayerPrefsTest, DefaultsOfMissingKeysJoinTheCache) {
  EXPECT_EQ(MyPlayerPrefs::GetInt("lives"), 0);
  EXPECT_EQ(MyPlayerPrefs::GetString("title"), "");
  EXPECT_FALSE(MyPlayerPrefs::hashTableChanged());  // plain reads change nothing

  EXPECT_EQ(MyPlayerPrefs::GetInt("lives", 3), 3);
  EXPECT_EQ(MyPlayerPrefs::GetInt("lives", 9), 3);  // the first default stuck
  EXPECT_TRUE(MyPlayerPrefs::hashTableChanged());
  EXPECT_EQ(MyPlayerPrefs::GetInt("title"), 0);  // a text read through the wrong getter gives zero
  MyPlayerPrefs::Flush();
  EXPECT_EQ(prefs().GetString("KeysInfo"), "lives_i");
  EXPECT_EQ(prefs().GetString("lives"), "3");
}

TEST_F(MyPlayerPrefsTest, FlushWithoutChangesLeavesTheStoreAlone) {
  prefs().SetString("KeysInfo", "score_i");
  prefs().SetString("score", "4");
  EXPECT_EQ(MyPlayerPrefs::GetInt("score"), 4);
  prefs().SetString("score", "5");  // written behind the cache's back
  MyPlayerPrefs::Flush();
  EXPECT_EQ(prefs().GetString("score"), "5");
}

TEST_F(MyPlayerPrefsTest, DeletionsReachTheStoreAtOnce) {
  MyPlayerPrefs::SetInt("a", 1);
  MyPlayerPrefs::SetInt("b", 2);
  MyPlayerPrefs::Flush();
  MyPlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(prefs().HasKey("a"));
  EXPECT_FALSE(MyPlayerPrefs::HasKey("a"));
  MyPlayerPrefs::Flush();
  EXPECT_EQ(prefs().GetString("KeysInfo"), "b_i");  // so the next start does not bring "a" back as 0

  prefs().SetInt("ClearStage1", 1);  // another part of the game
  MyPlayerPrefs::DeleteAll();
  EXPECT_TRUE(mw::Log::Contains("PlayerPrefs::DeleteAll()"));
  EXPECT_FALSE(prefs().HasKey("ClearStage1"));
  EXPECT_FALSE(prefs().HasKey("KeysInfo"));
  EXPECT_FALSE(MyPlayerPrefs::HasKey("b"));
  EXPECT_EQ(MyPlayerPrefs::ShowTable(), "");
  MyPlayerPrefs::SetBoolean("c", false);
  EXPECT_EQ(MyPlayerPrefs::ShowTable(), "c -> False\n");
}

}  // namespace
