// Kills the game (SIGKILL, as a phone's system kills an app) in the middle of each stage's walkthrough,
// starts it again, continues from the title and checks that the stage came back as it was: the record
// written before the kill and the one the restored stage would write are the same, entry for entry
// (items and selection, location, the script's flags, the panels), the trace names every item restored,
// and the rest of the walkthrough plays to the clear, which drops the record. Then the records that must
// not come back: one of a changed scene, one left behind by a fresh start of another stage, one that
// does not fit its stage.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/StageProgress.h"
#include "platform/services/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = MW_SOURCE_DIR;
const fs::path kWork = fs::path(MW_BINARY_DIR) / "play" / "resume";

std::string StageName(int stage) {
  char name[16];
  std::snprintf(name, sizeof name, "Stage%02d", stage);
  return name;
}

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

void WriteScript(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << "\n";
}

// The title's start, then Continue, then a moment for the stage to fade in.
std::vector<std::string> ContinueFromTitle(int stage) {
  return {"until sound bgm_title 5",
          "wait 0.05",
          "press BtnStart",
          "expect active TitleRoot/BtnFrame/ContinueOffer",
          "press BtnContinue",
          "until scene " + StageName(stage) + " 4",
          "wait 1"};
}

struct GameRun {
  int status = 0;
  std::string output;
  bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
  bool Passed() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Runs the game headless on `script` from `scene` with the store `prefs` and the trace on.
GameRun Play(const std::string& scene, const fs::path& script, const fs::path& prefs,
             const fs::path& data = kSource / "data") {
  const fs::path out = script.string() + ".out";
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(out.c_str(), "a", stderr);
    execl(MW_GAME, MW_GAME, "--headless", "--offline", "--trace", "--scene", scene.c_str(), "--script",
          script.c_str(), "--prefs", prefs.c_str(), "--data", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  GameRun run;
  waitpid(pid, &run.status, 0);
  std::ifstream in(out);
  std::ostringstream s;
  s << in.rdbuf();
  run.output = s.str();
  return run;
}

std::string StoredText(const fs::path& prefs, const std::string& key = StageProgress::kKey) {
  mw::PrefsStore store;
  store.Open(prefs.string());
  std::string text = store.GetString(key);
  store.Close();
  return text;
}

StageProgress::Record StoredRecord(const fs::path& prefs) {
  StageProgress::Record record;
  std::string why;
  EXPECT_TRUE(StageProgress::Read(StoredText(prefs), record, why)) << why;
  return record;
}

void FreshStore(const fs::path& prefs) {
  for (const char* end : {"", "-wal", "-shm"}) fs::remove(prefs.string() + end);
}

// The items a record holds, in slot order.
std::vector<std::string> ItemsOf(const StageProgress::Record& record) {
  std::vector<std::string> items;
  for (const auto& [key, value] : record.changes) {
    if (key.find(":ItemManager@=box_state") == std::string::npos) continue;
    std::string item;
    std::istringstream parts(value);
    std::getline(parts, item, '|');  // the count
    while (std::getline(parts, item, '|'))
      if (item != "\"none") items.push_back(item.substr(1));
  }
  return items;
}

// The item+ lines of a trace after its "resume" line, up to the next line that is not one.
std::vector<std::string> RestoredItems(const std::string& trace, int stage) {
  std::vector<std::string> items;
  std::istringstream lines(trace);
  bool after = false;
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find(' ');
    const std::string event = space == std::string::npos ? line : line.substr(space + 1);
    if (event == "resume " + StageName(stage)) {
      after = true;
    } else if (after) {
      if (event.rfind("item+ ", 0) != 0) break;
      items.push_back(event.substr(6));
    }
  }
  return items;
}

// Lines of the walkthrough after which the stage is at rest (a back press that closes the last text),
// spread over the walkthrough; or after which a text is up (a press of the tap button, a tap that shows a
// text), where the record is the last rest before it.
std::vector<size_t> KillPoints(const std::vector<std::string>& lines, bool at_rest, size_t count) {
  auto skip = [](const std::string& l) {
    return l.empty() || l[0] == '#' || l.rfind("wait", 0) == 0 || l.rfind("frames", 0) == 0;
  };
  auto next_command = [&](size_t i) {
    size_t j = i + 1;
    while (j < lines.size() && skip(Trim(lines[j]))) ++j;
    return j < lines.size() ? Trim(lines[j]) : std::string();
  };
  std::vector<size_t> candidates;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    const std::string next = next_command(i);
    if (at_rest) {
      // The back press must end the step: what follows is the player's next move, not an event that the
      // press set off (a sound, a text, a close-up, the toolbars going).
      if (line != "press BtnBack") continue;
      bool event = next.empty() || next == "press BtnTap" || next.rfind("until", 0) == 0;
      for (const char* kind :
           {"expect sound", "expect stopped", "expect text", "expect inactive UIRoot/Toolbar"})
        event = event || next.rfind(kind, 0) == 0;
      if (next.rfind("expect upscreen", 0) == 0 && next != "expect upscreen none") event = true;
      if (event) continue;
    } else {
      // A text going on, or a tap that has just put one up (a pick-up, a remark).
      const bool opens_text =
          line.rfind("tap ", 0) == 0 &&
          (next.rfind("expect text", 0) == 0 || next.rfind("until text", 0) == 0 ||
           next.rfind("expect item", 0) == 0 || next.rfind("expect sound item_get", 0) == 0);
      if (line != "press BtnTap" && !opens_text) continue;
    }
    candidates.push_back(i);
  }
  // Mid-text points lie between the first and the last rest point: past the intro (before its first rest a
  // stage has no record) and before the clear (which drops it).
  if (!at_rest) {
    const std::vector<size_t> rests = KillPoints(lines, true, 3);
    if (rests.size() < 2) return {};
    std::erase_if(candidates, [&](size_t at) { return at < rests.front() || at > rests.back(); });
  }
  std::vector<size_t> points;
  for (size_t k = 1; k <= count && !candidates.empty(); ++k) {
    size_t at = candidates[candidates.size() * k / (count + 1)];
    if (points.empty() || points.back() != at) points.push_back(at);
  }
  return points;
}

class ResumeKillTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    stage_ = GetParam();
    // one folder per test: the tests of a stage run side by side
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = kWork / (test.substr(0, test.find('/')) + "_" + StageName(stage_));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    walk_ =
        Lines(kSource / "tests" / "play" / (std::string("stage0") + std::to_string(stage_) + "_clear.play"));
    ASSERT_FALSE(walk_.empty());
  }

  // Plays the walkthrough up to and with line `last` (0-based), lets the stage settle, kills the game;
  // returns the record it left.
  StageProgress::Record KillAfter(size_t last, const fs::path& prefs) {
    std::vector<std::string> script(walk_.begin(), walk_.begin() + static_cast<long>(last) + 1);
    script.push_back("wait 2");  // a text closed before its reveal ended goes on revealing a moment
    script.push_back("kill");
    const fs::path file = dir_ / ("kill_" + std::to_string(last + 1) + ".play");
    WriteScript(file, script);
    FreshStore(prefs);
    const GameRun run = Play(StageName(stage_), file, prefs);
    EXPECT_TRUE(run.Killed()) << "line " << last + 1 << ":\n" << run.output;
    return StoredRecord(prefs);
  }

  // Continues from the title and kills the game once the stage is back; checks the restored stage against
  // `before`.
  void ContinueAndCompare(const StageProgress::Record& before, const fs::path& prefs, size_t line) {
    std::vector<std::string> script = ContinueFromTitle(stage_);
    script.push_back("kill");
    const fs::path file = dir_ / ("continue_" + std::to_string(line) + ".play");
    WriteScript(file, script);
    const GameRun run = Play("Title", file, prefs);
    ASSERT_TRUE(run.Killed()) << "line " << line << ":\n" << run.output;
    EXPECT_EQ(RestoredItems(run.output, stage_), ItemsOf(before)) << "line " << line;
    // Had the restored stage differed from its record in any entry, its first rest would have written it.
    const StageProgress::Record after = StoredRecord(prefs);
    EXPECT_EQ(after.stage_num, stage_);
    EXPECT_EQ(after.changes, before.changes) << "line " << line;
  }

  int stage_ = 0;
  fs::path dir_;
  std::vector<std::string> walk_;
};

TEST_P(ResumeKillTest, KilledAtRestComesBackAsItWasAndPlaysOnToTheClear) {
  const std::vector<size_t> points = KillPoints(walk_, true, 3);
  ASSERT_GE(points.size(), 2u);
  for (size_t last : points) {
    const fs::path prefs = dir_ / ("rest_" + std::to_string(last + 1) + ".sqlite3");
    const StageProgress::Record before = KillAfter(last, prefs);
    ASSERT_EQ(before.stage_num, stage_) << "line " << last + 1;
    // A record worth the name: where the player is and what the script knows.
    bool location = false, flags = false;
    for (const auto& [key, value] : before.changes) {
      location = location || key.find(":ScreenManager@=now_screen") != std::string::npos ||
                 key.find("/Location") != std::string::npos;
      flags = flags || key.find(":Manager0" + std::to_string(stage_) + "@=") != std::string::npos;
    }
    EXPECT_TRUE(location && flags) << "line " << last + 1;
    ContinueAndCompare(before, prefs, last + 1);

    // The rest of the walkthrough from the restored stage, to the clear, which drops the record.
    std::vector<std::string> script = ContinueFromTitle(stage_);
    script.insert(script.end(), walk_.begin() + static_cast<long>(last) + 1, walk_.end());
    script.push_back("expect nopref stage_progress");
    script.push_back("expect pref ClearStage" + std::to_string(stage_) + " Clear");
    const fs::path file = dir_ / ("rest_" + std::to_string(last + 1) + ".play");
    WriteScript(file, script);
    const GameRun run = Play("Title", file, prefs);
    EXPECT_TRUE(run.Passed()) << "remainder after line " << last + 1 << ":\n" << run.output;
  }
}

TEST_P(ResumeKillTest, KilledMidTextComesBackAtTheLastRest) {
  const std::vector<size_t> points = KillPoints(walk_, false, 2);
  ASSERT_FALSE(points.empty());
  for (size_t last : points) {
    const fs::path prefs = dir_ / ("text_" + std::to_string(last + 1) + ".sqlite3");
    const StageProgress::Record before = KillAfter(last, prefs);
    ContinueAndCompare(before, prefs, last + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, ResumeKillTest, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return StageName(info.param); });

// A fresh folder under the work folder for one test.
fs::path FreshDir(const std::string& name) {
  const fs::path dir = kWork / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Plays stage 2's walkthrough to its first rest and kills the game there (the script's first lines
// `before` first), on the data folder `data`; returns whether the game died by the kill.
bool KillStage2AtFirstRest(const fs::path& dir, const fs::path& prefs, const fs::path& data,
                           const std::vector<std::string>& before = {}) {
  const std::vector<std::string> walk = Lines(kSource / "tests" / "play" / "stage02_clear.play");
  std::vector<std::string> script = before;
  script.insert(script.end(), walk.begin(),
                walk.begin() + static_cast<long>(KillPoints(walk, true, 1).at(0)) + 1);
  script.push_back("wait 2");
  script.push_back("kill");
  WriteScript(dir / "kill.play", script);
  return Play("Stage02", dir / "kill.play", prefs, data).Killed();
}

// A record made for another version of the stage's scene is dropped with one log line; the title then
// starts as without one, and the clears stay.
TEST(ResumeRecordTest, ARecordOfAChangedSceneIsDroppedAndTheClearsStay) {
  const fs::path dir = FreshDir("changed_scene");
  fs::create_directories(dir / "data" / "scenes");
  for (const auto& entry : fs::directory_iterator(kSource / "data"))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), dir / "data" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(kSource / "data" / "scenes"))
    fs::copy_file(entry.path(), dir / "data" / "scenes" / entry.path().filename());
  const fs::path prefs = dir / "prefs.sqlite3";
  ASSERT_TRUE(KillStage2AtFirstRest(dir, prefs, dir / "data", {"pref ClearStage1 Clear"}));
  ASSERT_FALSE(StoredText(prefs).empty());

  // One object of the stage moves a little.
  std::ofstream(dir / "data" / "scenes" / "Stage02.yaml", std::ios::app) << "# moved the key a little\n";
  WriteScript(dir / "title.play",
              {"pref FirstStart no", "until sound bgm_title 5", "wait 0.05", "press BtnStart",
               "expect inactive TitleRoot/BtnFrame/ContinueOffer", "until scene Select 4",
               "expect nopref stage_progress", "expect pref ClearStage1 Clear"});
  const GameRun run = Play("Title", dir / "title.play", prefs, dir / "data");
  EXPECT_TRUE(run.Passed()) << run.output;
  size_t said = 0;
  for (size_t at = run.output.find("log WARN stage progress:"); at != std::string::npos;
       at = run.output.find("log WARN stage progress:", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << run.output;
  EXPECT_NE(run.output.find("made by another version of the stage"), std::string::npos) << run.output;
}

// Starting another stage afresh replaces the record: nothing of the stage left behind is offered.
TEST(ResumeRecordTest, StartingAnotherStageReplacesTheRecord) {
  const fs::path dir = FreshDir("another_stage");
  const fs::path prefs = dir / "prefs.sqlite3";
  ASSERT_TRUE(KillStage2AtFirstRest(dir, prefs, kSource / "data"));
  ASSERT_EQ(StoredRecord(prefs).stage_num, 2);

  WriteScript(dir / "other.play", {"until text Intro 0 10", "expect nopref stage_progress", "kill"});
  const GameRun run = Play("Stage03", dir / "other.play", prefs);
  EXPECT_TRUE(run.Killed()) << run.output;
  EXPECT_EQ(StoredText(prefs), "");
}

// A record that passes its checks but does not fit the stage when put back (an entry for an object the
// scene lacks) changes nothing: the stage is loaded again and starts afresh, with one log line.
TEST(ResumeRecordTest, ARecordThatDoesNotFitTheStageGivesTheNormalStart) {
  const fs::path dir = FreshDir("misfit");
  const fs::path prefs = dir / "prefs.sqlite3";
  ASSERT_TRUE(KillStage2AtFirstRest(dir, prefs, kSource / "data"));
  StageProgress::Record record = StoredRecord(prefs);
  record.changes["House/Screen/Location9@a"] = "1";
  {
    mw::PrefsStore store;
    store.Open(prefs.string());
    store.SetString(StageProgress::kKey, StageProgress::Write(record));
    store.Close();
  }
  std::vector<std::string> title = ContinueFromTitle(2);
  title.pop_back();  // no moment to wait: the stage starts over
  title.insert(title.end(), {"until text Intro 0 10", "expect nopref stage_progress",
                             "expect log \"stage progress: Stage02 starts afresh\""});
  WriteScript(dir / "title.play", title);
  const GameRun run = Play("Title", dir / "title.play", prefs);
  EXPECT_TRUE(run.Passed()) << run.output;
  EXPECT_EQ(run.output.find("resume Stage02"), std::string::npos);
}

}  // namespace
