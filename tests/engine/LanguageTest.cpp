// The player's language: chosen from the system at the first start and stored, story entries and labels
// shown in it, and everything without Japanese shown in English with one log line, never empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/DataFile.h"
#include "engine/ItemSetting.h"
#include "engine/Language.h"
#include "engine/TextEventLoader.h"
#include "net/HintTextParser.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/SystemInfo.h"
#include "platform/widgets/Label.h"

namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::PrefsStore::Instance().Open(":memory:");
    mw::Log::Clear();
  }
  void TearDown() override {
    Language::SetTable({});
    Language::Use(Language::Kind::English);
    mw::SystemInfo::SetLanguageOverride(std::nullopt);
    mw::PrefsStore::Instance().Close();
  }
};

const char* kEnglish = R"(
- event_name: Intro
  parameters:
    - {character: Morwick, text: "Hello, Master."}
    - character: Servant
      text: "An [d9574a]apple[-], Master."
      tags:
        - {target: apple, tag_code: "[w0.2]"}
        - {target: bgm, tag_code: bgm_stop}
    - {character: Morwick, text: "Bye."}
    - {character: End}
)";

std::vector<TextEvent> English() {
  return ParseTextEvents(kEnglish, "stage.yaml");
}

TEST_F(LanguageTest, FirstStartTakesTheSystemLanguageThenTheStoredOneHolds) {
  struct Case {
    const char* stored;  // "" none
    const char* system;
    Language::Kind want;
    const char* stored_after;
  } cases[] = {
      {"", "ja_JP", Language::Kind::Japanese, "ja"},
      {"", "en_US", Language::Kind::English, "en"},
      {"", "fr_FR", Language::Kind::English, "en"},    // anything but Japanese is English
      {"en", "ja_JP", Language::Kind::English, "en"},  // the player's choice beats the system
      {"ja", "en_GB", Language::Kind::Japanese, "ja"},
      {"klingon", "ja_JP", Language::Kind::Japanese, "ja"},  // a broken stored value is chosen afresh
  };
  for (const Case& c : cases) {
    mw::PrefsStore::Instance().DeleteAll();
    if (*c.stored) mw::PrefsStore::Instance().SetString("opt_language", c.stored);
    mw::SystemInfo::SetLanguageOverride(std::string(c.system));
    Language::Load();
    EXPECT_EQ(Language::Current(), c.want) << c.stored << " / " << c.system;
    EXPECT_EQ(mw::PrefsStore::Instance().GetString("opt_language"), c.stored_after)
        << c.stored << " / " << c.system;
  }
  Language::Change(Language::Kind::English);
  EXPECT_EQ(mw::PrefsStore::Instance().GetString("opt_language"), "en");
}

TEST_F(LanguageTest, EntriesShowTheirJapaneseAndFallBackToEnglishOneByOne) {
  std::vector<TextEvent> events = English();
  AttachJapaneseText(events, R"(
Intro:
  0: "こんにちは、坊ちゃま。"
  1:
    text: "[d9574a]りんご[-]でございます。"
    tags: [{target: りんご, tag_code: "[w0.2]"}]
)",
                     "stage.ja.yaml");
  // one line names what stays English
  EXPECT_TRUE(mw::Log::Contains("stage.ja.yaml lacks 1 entries (Intro 2)"))
      << "no line for the missing entry";

  const auto& p = events[0].parameters;
  EXPECT_EQ(p[0].ShownText(), "Hello, Master.");  // English until Japanese is chosen
  Language::Use(Language::Kind::Japanese);
  EXPECT_EQ(p[0].ShownText(), "こんにちは、坊ちゃま。");
  EXPECT_EQ(p[2].ShownText(), "Bye.");  // no Japanese: English, never empty
  // the Japanese markup tags, and the English trigger word the stage script acts on
  std::vector<TextTag> tags = p[1].ShownTags();
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].target, "りんご");
  EXPECT_EQ(tags[1].tag_code, "bgm_stop");
  Language::Use(Language::Kind::English);
  EXPECT_EQ(p[1].ShownTags().size(), 2u);
  EXPECT_EQ(p[1].ShownTags()[0].target, "apple");
}

TEST_F(LanguageTest, ABrokenOrMissingJapaneseFileLeavesEnglishAndOneLine) {
  struct Case {
    const char* name;
    const char* japanese;
    const char* log;
  } cases[] = {
      {"not yaml", "Intro: [unclosed", "stage.ja.yaml"},
      {"unknown event", "Outro:\n  0: \"x\"\n", "no text event 'Outro'"},
      {"End entry", "Intro:\n  3: \"x\"\n", "Intro has no spoken entry 3"},
      {"past the end", "Intro:\n  9: \"x\"\n", "Intro has no spoken entry 9"},
      {"wrong shape", "- a list\n", "expected a map of event names"},
  };
  Language::Use(Language::Kind::Japanese);
  for (const Case& c : cases) {
    mw::Log::Clear();
    std::vector<TextEvent> events = English();
    AttachJapaneseText(events, c.japanese, "stage.ja.yaml");
    EXPECT_TRUE(mw::Log::Contains(c.log)) << c.name;
    EXPECT_EQ(mw::Log::Entries().size(), 1u) << c.name;
    EXPECT_EQ(events[0].parameters[0].ShownText(), "Hello, Master.") << c.name;  // nothing half-attached
  }
  mw::Log::Clear();
  std::vector<TextEvent> events = English();
  AttachJapanese(events, "/nonexistent/stage.ja.yaml");
  EXPECT_TRUE(mw::Log::Contains("no Japanese file /nonexistent/stage.ja.yaml"));
  EXPECT_EQ(events[0].parameters[0].ShownText(), "Hello, Master.");
  EXPECT_EQ(JapaneseTextPath("text/stage02.yaml"), "text/stage02.ja.yaml");
}

TEST_F(LanguageTest, LabelsRedrawInTheNewLanguageAtOnce) {
  Language::SetTable({{"Close", "閉じる"}});
  mw::Label label;
  label.text = "Close";
  label.UpdateLayout();
  EXPECT_EQ(label.DisplayedText(), "Close");
  Language::Use(Language::Kind::Japanese);
  EXPECT_EQ(label.DisplayedText(), "閉じる");
  EXPECT_EQ(label.layout().glyphs.size(), 3u);  // laid out again without the text changing
  label.text = "Open";                          // not in the table: English
  EXPECT_EQ(label.DisplayedText(), "Open");
}

// Every packaged Japanese file is whole: each spoken entry of its English file has Japanese, and a stage
// whose story is in Japanese has its item descriptions and hints in Japanese too. A text edited in
// English and not in Japanese shows here; a stage not translated yet is left to its English.
TEST_F(LanguageTest, PackagedJapaneseCoversEveryTranslatedStage) {
  const std::string data = MW_DATA_DIR;
  std::vector<int> stages;  // stages with a Japanese story file
  for (const auto& entry : std::filesystem::directory_iterator(data + "/text")) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".ja.yaml") || name == "ui.ja.yaml") continue;
    SCOPED_TRACE(name);
    if (name.starts_with("stage")) stages.push_back(std::stoi(name.substr(5, 2)));
    mw::Log::Clear();
    std::string english = entry.path().string();
    english.replace(english.size() - 8, 8, ".yaml");
    LoadTextEvents(english);
    EXPECT_TRUE(mw::Log::Entries().empty()) << mw::Log::Entries().front().text;
  }
  ASSERT_FALSE(stages.empty());

  mw::Log::Clear();
  Language::LoadTable(data);
  EXPECT_TRUE(mw::Log::Entries().empty());
  Language::Use(Language::Kind::Japanese);
  auto read = [&](const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  for (int stage : stages) {
    char nn[3];
    std::snprintf(nn, sizeof nn, "%02d", stage);
    const std::string items_file = data + "/items/stage" + nn + ".yaml";
    if (std::filesystem::exists(items_file)) {
      std::vector<ItemData> items;
      DataFile::ReadFile(items_file, [&](const YAML::Node& n, mw::LoadContext& ctx) {
        mw::FieldCodec<std::vector<ItemData>>::Read(n, items, ctx);
      });
      for (const ItemData& item : items)
        EXPECT_NE(Language::Text(item.text), item.text) << "stage " << nn << ": " << item.sprite_name;
    }
    for (const char* file : {"hint01", "hint02", "answer"}) {
      const std::string key =
          EscapeSystem::HintTextParser::MakeKey(file == std::string("answer") ? "answer" : "hint", stage);
      auto has = [&](const std::string& path) {
        auto r = EscapeSystem::HintTextParser::Parse(read(path), {"\n"}, stage);
        EXPECT_TRUE(r.error.empty()) << path << ": " << r.error;
        for (const auto& [k, text] : r.entries)
          if (k == key) return true;
        return false;
      };
      const std::string base = data + "/streaming/hint/" + file;
      if (has(base + ".txt")) {
        EXPECT_TRUE(has(base + ".ja.txt")) << file << " " << key;
      }
    }
  }
}

}  // namespace
