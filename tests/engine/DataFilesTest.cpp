// Story files and item tables: bad files are refused at load with the file, the line and the
// problem; the packaged files of the game all load.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/DataFile.h"
#include "engine/ItemSetting.h"
#include "engine/TextEventLoader.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"

namespace {

TEST(DataFilesTest, BadStoryFilesNameFileLineAndProblem) {
  struct Case {
    const char* text;
    int line;
    const char* problem;  // a part of the message
  };
  const Case cases[] = {
      {"- event_name: Intro\n  parameters:\n    - {character: Morwick, text: Hi}\n", 1, "End"},
      {"- event_name: Intro\n  parameters:\n    - {character: Nobody, text: Hi}\n    - {character: End}\n", 3,
       "Nobody"},
      {"- event_name: Intro\n  colour: red\n  parameters: []\n", 2, "colour"},
      {"- event_name: Intro\n  parameters: [\n", 3, ""},
  };
  for (const Case& c : cases) {
    try {
      ParseTextEvents(c.text, "story.yaml");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const mw::LoadError& e) {
      EXPECT_EQ(e.file(), "story.yaml") << c.text;
      EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << "message: " << e.what();
    }
  }
}

// A 2 MB entry would be laid out whole by the text window: it is refused where it stands, and a Japanese
// one leaves the English in place.
TEST(DataFilesTest, AnEntryPastTheSizeBoundIsRefusedNamingFileAndEntry) {
  const std::string huge(2 * 1024 * 1024, 'a');
  const std::string story = "- event_name: Intro\n  parameters:\n    - {character: Morwick, text: Hi}\n" +
                            std::string("    - {character: Morwick, text: ") + huge +
                            "}\n    - {character: End}\n";
  try {
    ParseTextEvents(story, "story.yaml");
    ADD_FAILURE() << "accepted a 2 MB entry";
  } catch (const mw::LoadError& e) {
    EXPECT_EQ(e.file(), "story.yaml");
    EXPECT_EQ(e.line(), 4);
    EXPECT_NE(std::string(e.what()).find("'Intro' entry 1"), std::string::npos) << e.what();
  }
  const std::string fits(kMaxTextEntryBytes, 'a');
  EXPECT_NO_THROW(ParseTextEvents("- event_name: Intro\n  parameters:\n    - {character: Morwick, text: " +
                                      fits + "}\n    - {character: End}\n",
                                  "story.yaml"));

  std::vector<TextEvent> events = ParseTextEvents(
      "- event_name: Intro\n  parameters:\n    - {character: Morwick, text: Hi}\n"
      "    - {character: End}\n",
      "story.yaml");
  mw::Log::Clear();
  AttachJapaneseText(events, "Intro:\n  0: " + huge + "\n", "story.ja.yaml");
  EXPECT_TRUE(mw::Log::Contains("'Intro' entry 0 holds 2097152 bytes"));
  EXPECT_EQ(events[0].parameters[0].translations.count("ja"), 0u);
}

TEST(DataFilesTest, AnItemEntryWithoutANameIsRefused) {
  YAML::Node n =
      DataFile::Parse("- {sprite_name: item_glove_01, text: A glove.}\n- {text: Nameless.}\n", "items.yaml");
  mw::LoadContext ctx;
  ctx.file = "items.yaml";
  std::vector<ItemData> items;
  try {
    mw::FieldCodec<std::vector<ItemData>>::Read(n, items, ctx);
    ADD_FAILURE() << "accepted an entry without a sprite_name";
  } catch (const mw::LoadError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(std::string(e.what()).find("sprite_name"), std::string::npos) << e.what();
  }
}

TEST(DataFilesTest, EveryPackagedStoryFileLoads) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MW_DATA_DIR) + "/text")) {
    // the Japanese files are read with their English ones; the portrait tables are no story files
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".yaml" || name.starts_with("portraits") || name.ends_with(".ja.yaml"))
      continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_NO_THROW(LoadTextEvents(entry.path().string()));
  }
}

}  // namespace
