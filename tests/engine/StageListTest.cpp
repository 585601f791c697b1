// The list of stages: bad lists are refused with the file, the line and the problem; the packaged list
// names only stages the data folder carries in full (scene, story, hints in both languages).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Remark.h"
#include "engine/StageList.h"
#include "platform/core/LoadError.h"
#include "platform/core/SceneLoader.h"
#include "tests/TextFile.h"

namespace {

using test_files::ReadAll;

TEST(StageListTest, BadListsNameLineAndProblem) {
  struct Case {
    const char* text;
    int line;
    const char* problem;  // a part of the message
  };
  const Case cases[] = {
      {"stages:\n  - {number: 1}\n  - {number: 1}\n", 3, "listed twice"},
      {"stages:\n  - {trophy: 2}\n", 2, "without a number"},
      {"stages:\n  - {number: 100}\n", 2, "not 1 to 99"},
      {"stages:\n  - {number: 1, colour: red}\n", 2, "colour"},
      {"stages:\n  - {number: one}\n", 2, ""},
      {"stages: []\n", 1, "no stage"},
      {"- {number: 1}\n", 1, "stages:"},
  };
  const std::string path = testing::TempDir() + "stages_bad.yaml";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Read opens the file. The next case overwrites it.
    std::ofstream(path) << c.text;
    try {
      StageList::Read(path);
      // Reached only when Read did not throw. The failure is not fatal, so the remaining lists are
      // still tried.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const mw::LoadError& e) {
      EXPECT_EQ(e.file(), path) << c.text;
      EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << "message: " << e.what();
    }
  }
}

TEST(StageListTest, EveryListedStageHasItsSceneStoryAndHints) {
  const std::string data = mw::SceneLoader::DataDir();
  const StageList& list = StageList::Current();
  // Fatal, since with an empty list the loop below would pass without checking anything.
  ASSERT_GT(list.Count(), 0);
  for (const StageEntry& stage : list.stages) {
    const std::string scene = StageList::SceneOf(stage.number);
    SCOPED_TRACE(scene);
    EXPECT_TRUE(std::filesystem::exists(data + "/scenes/" + scene + ".yaml"));
    // Drops the five letters of "Stage": Stage03 gives 03, as in stage03.yaml and the hint keys.
    std::string nn = scene.substr(5);
    EXPECT_TRUE(std::filesystem::exists(data + "/text/stage" + nn + ".yaml"));
    for (const char* file : {"hint01", "hint02", "answer"}) {
      for (const char* language : {"", ".ja"}) {
        const std::string hints = ReadAll(data + "/streaming/hint/" + file + language + ".txt");
        // Stage 3 needs hint_03 in both hint files and answer_03 in the answer file, each followed
        // by the full-width equals sign; an ASCII one does not match.
        const std::string key = std::string(file[0] == 'a' ? "answer_" : "hint_") + nn + "＝";
        // The line feed in front ties the key to the start of a line, so a mention inside a hint
        // does not count.
        EXPECT_NE(hints.find("\n" + key), std::string::npos) << file << language << ".txt lacks " << key;
      }
    }
  }
}

TEST(StageListTest, ARemarkRowNeedsItsObject) {
  // The row comes from a string, not a file, so the line in the error has to come from the parsed
  // node.
  YAML::Node n = mw::SceneLoader::ParseYaml("- {entry: 2}\n", "remarks.yaml");
  mw::LoadContext ctx;
  ctx.file = "remarks.yaml";
  RemarkTable table;
  try {
    mw::FieldCodec<RemarkTable>::Read(n, table, ctx);
    ADD_FAILURE() << "accepted a remark without its object";
  } catch (const mw::LoadError& e) {
    EXPECT_EQ(e.line(), 1);
    EXPECT_NE(std::string(e.what()).find("without an object"), std::string::npos) << e.what();
  }
}

}  // namespace
