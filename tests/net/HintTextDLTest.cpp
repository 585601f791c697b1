// The hint loader read frame by frame through the web request pump, on temporary and packaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "net/HintTextDL.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/WebRequestPump.h"

namespace EscapeSystem {
namespace {

namespace fs = std::filesystem;
// Loads hint files through the real request pump and reads the stored texts back by key. SetUp
// builds an empty scene, hooks the pump's poll into the start of every frame and points the loader
// at a temporary folder; a test then writes files, starts a load and ticks frames until its
// routine is over. Texts pile up in the component's map across loads, and a later file replaces an
// equal key.
#define EQ "\xEF\xBC\x9D"
constexpr float kDt = 1.0f / 60.0f;
// Ten seconds of game time at 60 frames a second, so a read that never finishes fails the test
// instead of hanging it.
constexpr int kMaxFrames = 600;

int LogCount(const std::string& needle) {
  int n = 0;
  for (const auto& e : mw::Log::Entries()) n += e.text.find(needle) != std::string::npos;
  return n;
}

class HintTextDLTest : public ::testing::Test {
 protected:
  // The scene must exist before the component is created in it, and the log is cleared last so
  // that set-up messages stay out of the counts.
  void SetUp() override {
    mw::Engine::Shutdown();
    mw::SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<mw::Scene>(name); });
    mw::SceneManager::LoadSceneNow("Stage01");
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "web", [] { mw::WebRequestPump::Poll(); });
    dir_ = fs::temp_directory_path() / ("mw hint " + std::to_string(::getpid()));  // a space, on purpose
    fs::create_directories(dir_ / "hint");
    HintTextDL::SetStreamingAssetsPath(dir_.string());
    dl_ = mw::SceneManager::CreateObject("UI")->AddComponent<HintTextDL>();
    mw::Log::Clear();
  }
  // The streaming path is static and outlives the fixture, so it goes back to the packaged folder
  // before the temporary one is deleted.
  void TearDown() override {
    mw::Engine::Shutdown();
    mw::WebRequestPump::Shutdown();
    HintTextDL::SetStreamingAssetsPath(std::string(MW_DATA_DIR) + "/streaming");
    fs::remove_all(dir_);
  }
  void WriteHint(const std::string& name, const std::string& text) {
    // Binary mode keeps line breaks byte for byte, and the temporary stream closes with the
    // statement, so the file is complete before a load starts.
    std::ofstream(dir_ / "hint" / (name + ".txt"), std::ios::binary) << text;
  }
  // Ticks frames until the routine is over; the number of frames it took.
  static int RunToEnd(const mw::RoutineHandle& h) {
    int frames = 0;
    while (h.IsRunning() && frames < kMaxFrames) {
      mw::Engine::Tick(kDt);
      ++frames;
    }
    EXPECT_FALSE(h.IsRunning()) << "still loading after " << kMaxFrames << " frames";
    return frames;
  }

  fs::path dir_;
  HintTextDL* dl_ = nullptr;
};

TEST_F(HintTextDLTest, StageStartReadsBothHintsAndTheAnswer) {
  WriteHint("hint01", "// stage hints\nhint_01" EQ "look under the mat\nhint_03" EQ "other stage");
  WriteHint("answer", "answer_01" EQ "the key0x0Ais under the mat");
  WriteHint("hint02", "hint_01" EQ "the mat moves");

  mw::RoutineHandle h = dl_->Init(1, {"hint01"});
  EXPECT_TRUE(h.IsRunning());
  EXPECT_TRUE(dl_->datas.empty());  // the read completes only in the frame's poll
  EXPECT_GE(RunToEnd(h), 1);
  // Copied out now, because hint02 below also carries hint_01 and will replace this text.
  const std::string hint_dl = dl_->GetData("hint");
  RunToEnd(dl_->Init(1, {"answer"}));
  const std::string answer_dl = dl_->GetData("answer");
  RunToEnd(dl_->Init(1, {"hint02"}));
  const std::string hint2_dl = dl_->GetData("hint");

  EXPECT_EQ(hint_dl, "look under the mat");
  EXPECT_EQ(answer_dl, "the key\nis under the mat");
  EXPECT_EQ(hint2_dl, "the mat moves");  // the second file took over the shared key
  // hint_03 came from the first file and outlived two more Init calls: loading adds to the map and
  // does not clear it.
  EXPECT_EQ(dl_->GetData("hint", 3), "other stage");
  EXPECT_EQ(dl_->GetData("answer", 2), "None");
  EXPECT_EQ(LogCount("ヒントDL === Android"), 3);
  EXPECT_EQ(LogCount("exception"), 0);
}

TEST_F(HintTextDLTest, FilesLoadOneAfterAnotherAndAFailedReadStoresNothing) {
  WriteHint("first", "a" EQ "1\nb" EQ "first");
  WriteHint("third", "b" EQ "third");

  mw::RoutineHandle h = dl_->Init(7, {"first", "missing", "third"});
  EXPECT_EQ(LogCount("ヒントDL === Android"), 1);  // only the first file has been asked for
  int started = 1;
  for (int frame = 0; h.IsRunning() && frame < kMaxFrames; ++frame) {
    mw::Engine::Tick(kDt);
    const int now = LogCount("ヒントDL === Android");
    EXPECT_LE(now - started, 1) << "two files started in one frame";
    started = now;
  }
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(started, 3);
  EXPECT_EQ(dl_->stageid, 7);
  // b was "first" until the third file replaced it; the missing file between them left no entry
  // and did not stop the queue.
  EXPECT_EQ(dl_->datas, (std::map<std::string, std::string>{{"a", "1"}, {"b", "third"}}));
  EXPECT_EQ(dl_->GetData("hint"), "None");
  EXPECT_EQ(LogCount("exception"), 0);  // failed reads are silent
}

TEST_F(HintTextDLTest, MalformedFileKeepsWhatCameBeforeAndLoadingGoesOn) {
  WriteHint("bad", "hint_02" EQ "kept\n\nanswer_02" EQ "lost");
  WriteHint("good", "answer_02" EQ "from the next file");

  RunToEnd(dl_->TextDL({"bad", "good"}));
  EXPECT_EQ(dl_->stageid, 0);  // TextDL leaves the stage alone
  // The blank line ends bad.txt after its first entry, with one log line naming the file; the
  // queue then goes on to good.txt.
  EXPECT_EQ(dl_->GetData("hint", 2), "kept");
  EXPECT_EQ(dl_->GetData("answer", 2), "from the next file");
  EXPECT_EQ(LogCount("exception"), 1);
  EXPECT_TRUE(mw::Log::Contains("bad.txt"));
}

TEST_F(HintTextDLTest, PackagedTestStageFilesReadCleanly) {
  HintTextDL::SetStreamingAssetsPath(std::string(MW_DATA_DIR) + "/streaming");
  for (const char* file : {"hint01", "answer", "hint02"}) {
    RunToEnd(dl_->Init(0, {file}));
    const std::string key = file == std::string("answer") ? "answer" : "hint";
    EXPECT_NE(dl_->GetData(key), "None") << file;
    EXPECT_EQ(dl_->GetData(key).find("0x0A"), std::string::npos) << file;
  }
  EXPECT_EQ(LogCount("exception"), 0) << "a packaged hint file stops early (blank line or final line break?)";
}

TEST_F(HintTextDLTest, StreamingFolderIsAFileUrl) {
  HintTextDL::SetStreamingAssetsPath("/opt/mor wick/streaming/");
  // The scheme's two slashes meet the path's own, which makes three; the blank becomes %20 and the
  // trailing slash is dropped.
  EXPECT_EQ(HintTextDL::StreamingAssetsPath(), "file:///opt/mor%20wick/streaming");
}

}  // namespace
}  // namespace EscapeSystem
