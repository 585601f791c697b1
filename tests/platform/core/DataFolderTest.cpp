// Where the game finds its data: --data, then MORWICK_DATA, then share/morwick beside an installed
// program, then the checkout named by the build tree the program runs from; the clips beside the data
// win over a build tree's rendered ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"

namespace fs = std::filesystem;
using mw::DataFolder;

namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("morwick-datafolder-" + std::to_string(getpid()));
    fs::remove_all(root_);
    // an installed tree, a build tree (with the checkout it names), and a bare data folder of clips
    Folder("installed/bin");
    Folder("installed/share/morwick/audio/clips");
    Folder("checkout/data/audio");
    Folder("checkout/build/app");
    Folder("checkout/build/tests/fixtures");
    Folder("checkout/build/data/audio/clips");
    std::ofstream(root_ / "checkout/build" / DataFolder::kBuildMarker)
        << "# a build tree\ndata=" << P("checkout/data") << "\nclips=" << P("checkout/build/data/audio/clips")
        << "\n";
    Folder("elsewhere/bin");
    Folder("own/audio/clips");
    Folder("plain");
    Folder("halfbuilt/build/app");
    std::ofstream(root_ / "halfbuilt/build" / DataFolder::kBuildMarker) << "clips=/nowhere\n";
  }
  void TearDown() override { fs::remove_all(root_); }

  void Folder(const std::string& rel) { fs::create_directories(root_ / rel); }
  std::string P(const std::string& rel) const { return (root_ / rel).string(); }

  fs::path root_;
};

TEST_F(DataFolderTest, TheGivenFolderThenTheEnvironmentThenTheInstalledTreeThenTheBuildTree) {
  const struct {
    const char* program;
    const char* environment;  // relative to the scratch folder, "" unset
    const char* given;
    const char* data;  // "data" is the last resort, as it stands
    const char* clips;
    const char* how;
  } cases[] = {
      {"installed/bin/morwick", "", "", "installed/share/morwick", "installed/share/morwick/audio/clips",
       "installed"},
      {"checkout/build/app/morwick", "", "", "checkout/data", "checkout/build/data/audio/clips",
       "build tree"},
      // a test program deeper in the build tree finds the same marker
      {"checkout/build/tests/fixtures/t", "", "", "checkout/data", "checkout/build/data/audio/clips",
       "build tree"},
      {"installed/bin/morwick", "plain", "", "plain", "plain/audio/clips", "MORWICK_DATA"},
      {"installed/bin/morwick", "plain", "own", "own", "own/audio/clips", "--data"},
      // a folder with clips of its own keeps them, even in a build tree (the build's clips never win)
      {"checkout/build/app/morwick", "", "own", "own", "own/audio/clips", "--data"},
      // one without clips takes the build tree's
      {"checkout/build/app/morwick", "", "plain", "plain", "checkout/build/data/audio/clips", "--data"},
      // no installed tree, no build tree: the folder "data" where the program is started
      {"elsewhere/bin/morwick", "", "", "data", "data/audio/clips", "none"},
      // a marker that names no data folder is no build tree
      {"halfbuilt/build/app/morwick", "", "", "data", "data/audio/clips", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " env=" + c.environment + " given=" + c.given);
    const std::string env = *c.environment ? P(c.environment) : "";
    const std::string given = *c.given ? P(c.given) : "";
    const DataFolder::Found found = DataFolder::Find(root_ / c.program, env.c_str(), given);
    const auto expect = [&](const char* rel) {
      return std::string(rel).rfind("data", 0) == 0 ? rel : P(rel);
    };
    EXPECT_EQ(found.data, expect(c.data));
    EXPECT_EQ(found.clips, expect(c.clips));
    EXPECT_EQ(found.how, c.how);
  }
}

TEST_F(DataFolderTest, AProgramWhoseFileIsUnknownFallsBackToTheGivenFolderOrData) {
  EXPECT_EQ(DataFolder::Find({}, nullptr, "").data, "data");
  EXPECT_EQ(DataFolder::Find({}, nullptr, P("own")).clips, P("own/audio/clips"));
  EXPECT_FALSE(DataFolder::BuildTree({}));
}

// This test program runs from a build tree: it finds the checkout's data folder, the one the tests read.
TEST_F(DataFolderTest, ThisProgramFindsItsCheckout) {
  EXPECT_EQ(DataFolder::How(), "build tree");
  EXPECT_TRUE(fs::equivalent(DataFolder::Path(), MW_DATA_DIR));
  EXPECT_TRUE(fs::is_directory(DataFolder::Clips())) << DataFolder::Clips();
}

}  // namespace
