#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mw_prefs_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.sqlite3").string();
    Log::Clear();
  }
  void TearDown() override {
    // The listener is static and may capture a test's locals by reference; left in place, it could
    // be called by the next test's writes after those locals are gone.
    PrefsStore::SetWriteListener(nullptr);
    fs::remove_all(dir_);
  }
  void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static int LinesWith(const std::string& needle) {
    int n = 0;
    for (const Log::Entry& e : Log::Entries()) n += e.text.find(needle) != std::string::npos;
    return n;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(PrefsStoreTest, TypedValuesRoundTripAndWrongTypesReadAsDefault) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(":memory:"));
  // The length 3 keeps the bytes after the NUL; built from the bare literal, the string would end
  // at "a" and prove nothing.
  const std::string with_nul("a\0b", 3);
  store.SetString("FirstStart", "no");
  store.SetString("クッキー", "暗号文");
  store.SetString("nul", with_nul);
  store.SetString("empty", "");
  store.SetInt("LastStage", 8);
  store.SetInt("min", INT_MIN);
  store.SetInt("max", INT_MAX);
  store.SetFloat("DpiRatio", 0.333f);
  store.SetFloat("tiny", FLT_MIN);

  EXPECT_EQ(store.GetString("FirstStart", "yes"), "no");
  EXPECT_EQ(store.GetString("クッキー"), "暗号文");
  EXPECT_EQ(store.GetString("nul"), with_nul);
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetInt("LastStage"), 8);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetFloat("DpiRatio"), 0.333f);
  EXPECT_EQ(store.GetFloat("tiny"), FLT_MIN);

  // A key holds one typed value: other types read as the default, and a write of another type replaces it.
  EXPECT_EQ(store.GetInt("FirstStart", -1), -1);
  // The stored 8 is not converted to 8.0: a number of the other type counts as absent.
  EXPECT_EQ(store.GetFloat("LastStage", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("DpiRatio", "none"), "none");
  EXPECT_EQ(store.GetString("absent", "none"), "none");
  store.SetInt("FirstStart", 3);
  EXPECT_EQ(store.GetInt("FirstStart"), 3);
  EXPECT_EQ(store.GetString("FirstStart", "gone"), "gone");
}

TEST_F(PrefsStoreTest, HasDeleteAndDeleteAll) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(":memory:"));
  store.SetString("ClearStage1", "Clear");
  store.SetInt("OPTIN", 1);
  EXPECT_TRUE(store.HasKey("ClearStage1"));
  EXPECT_FALSE(store.HasKey("ClearStage2"));

  EXPECT_TRUE(store.DeleteKey("ClearStage1"));
  EXPECT_TRUE(store.DeleteKey("ClearStage1"));  // absent already: still fine
  EXPECT_FALSE(store.HasKey("ClearStage1"));
  EXPECT_TRUE(store.HasKey("OPTIN"));

  EXPECT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("OPTIN"));
  store.SetInt("OPTIN", 2);
  EXPECT_EQ(store.GetInt("OPTIN"), 2);
}

TEST_F(PrefsStoreTest, FileKeepsValuesAcrossReopenWithSchemaVersionAndPrivateMode) {
  {
    // Leaves scope with no Close call, so the values read back below were saved without one.
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetString("title_events", "1");
    store.SetFloat("PAUSE_LIMIT_SECOUND", 180.5f);
    store.SetInt("INSTALL", 1);
  }
  struct stat info {};
  ASSERT_EQ(::stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetString("title_events"), "1");
  EXPECT_EQ(store.GetFloat("PAUSE_LIMIT_SECOUND"), 180.5f);
  EXPECT_EQ(store.GetInt("INSTALL"), 1);
  store.Close();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE name = 'schema_version'", -1, &stmt, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), PrefsStore::kSchemaVersion);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(PrefsStoreTest, UnusableFilesAreMovedAsideAndAFreshStoreIsUsed) {
  // A real store cut short, as after a failed copy.
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    // 400 values of 200 bytes come to 80000 bytes, spread over many pages, so half the file is a
    // store with pages missing.
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    store.Close();
  }
  std::mt19937 random(7);
  std::string noise(8192, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::string full = ReadBytes(path_);
  ASSERT_GT(full.size(), 16384u);

  struct Case {
    const char* what;
    std::string bytes;
  };
  // All three begin with the SQLite magic, which the shopping list in the next test lacks. The
  // explicit 16 keeps the NUL that ends the magic.
  const std::vector<Case> cases = {{"truncated store", full.substr(0, full.size() / 2)},
                                   {"header only", full.substr(0, 100)},
                                   {"sqlite magic then noise", std::string("SQLite format 3\0", 16) + noise}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Companions of the previous round's store must not meet the new bytes, or SQLite could take
    // their content as part of this file.
    fs::remove(path_ + "-wal");
    fs::remove(path_ + "-shm");
    WriteBytes(path_, c.bytes);
    Log::Clear();
    PrefsStore store;
    EXPECT_TRUE(store.Open(path_));
    const std::string aside = path_ + ".corrupt-" + std::to_string(++n);
    EXPECT_EQ(ReadBytes(aside), c.bytes);
    EXPECT_TRUE(Log::Contains("moved aside to " + aside));
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_TRUE(store.SetInt("fresh", n));
    EXPECT_EQ(store.GetInt("fresh"), n);
  }
}

// A file that is not a store at all is somebody else's: it keeps its bytes, its name and its mode.
TEST_F(PrefsStoreTest, AFileThatIsNoStoreIsLeftAlone) {
  const std::string notes = "my shopping list\n";
  WriteBytes(path_, notes);
  // Mode 0640 differs from the 0600 a new store gets, so a change of mode on the refused file
  // would show.
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  PrefsStore store;
  EXPECT_FALSE(store.Open(path_));
  EXPECT_TRUE(Log::Contains("is not a preference store"));
  EXPECT_EQ(ReadBytes(path_), notes);
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
  EXPECT_TRUE(store.SetString("FirstStart", "no"));  // the game plays on in memory
  EXPECT_EQ(store.GetString("FirstStart"), "no");
}

// A store that is fine but cannot take writes right now keeps its file; changes wait in memory, are
// readable meanwhile, and reach the file with the first write it takes again.
TEST_F(PrefsStoreTest, AStoreThatCannotBeWrittenNowKeepsItsFileAndCatchesUpLater) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetString("ClearStage1", "Clear");
  }
  struct Case {
    const char* what;
    const char* pragma;  // makes SQLite answer every write the way the condition does
    PrefsStore::Trouble trouble;
  };
  // A value too large for the pages the file may have, so the disk-full case really needs more room.
  const std::string big(20000, 'c');
  for (const Case& c : {Case{"disk full", "PRAGMA max_page_count=1", PrefsStore::Trouble::kDiskFull},
                        Case{"read-only database", "PRAGMA query_only=1", PrefsStore::Trouble::kReadOnly}}) {
    SCOPED_TRACE(c.what);
    Log::Clear();
    bool failing = true;
    PrefsStore::SetConnectionHookForTests([&](sqlite3* db) {
      if (failing) sqlite3_exec(db, c.pragma, nullptr, nullptr, nullptr);
    });
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetString("ClearStage1"), "Clear");
    EXPECT_FALSE(store.SetString("ClearStage2", big));
    EXPECT_FALSE(store.SetInt("LastStage", 2));
    EXPECT_FALSE(store.DeleteKey("ClearStage1"));
    EXPECT_EQ(store.GetString("ClearStage2"), big);
    EXPECT_EQ(store.GetInt("LastStage"), 2);
    EXPECT_FALSE(store.HasKey("ClearStage1"));
    EXPECT_EQ(store.PendingCount(), 3u);
    EXPECT_EQ(store.CurrentTrouble(), c.trouble);
    EXPECT_EQ(LinesWith("changes are kept in memory"), 1);  // said once, not once a write
    EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));

    // The condition passes: the next write takes everything that waited with it.
    failing = false;
    store.Close();
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(store.HasKey("ClearStage1"));  // nothing of the failed spell reached the file
    PrefsStore::SetConnectionHookForTests(nullptr);
    store.SetString("ClearStage1", "Clear");
  }

  // The catching up itself: writes fail on the open connection, then the file takes writes again.
  Log::Clear();
  sqlite3* held = nullptr;
  PrefsStore::SetConnectionHookForTests([&](sqlite3* db) { held = db; });
  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  sqlite3_exec(held, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
  EXPECT_FALSE(store.DeleteAll());
  EXPECT_FALSE(store.SetString("ClearStage2", "Clear"));
  EXPECT_FALSE(store.HasKey("ClearStage1"));
  sqlite3_exec(held, "PRAGMA query_only=0", nullptr, nullptr, nullptr);
  EXPECT_EQ(store.CurrentTrouble(), PrefsStore::Trouble::kReadOnly);
  EXPECT_TRUE(store.SetInt("LastStage", 3));
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(store.CurrentTrouble(), PrefsStore::Trouble::kNone);
  EXPECT_TRUE(Log::Contains("takes writes again"));
  PrefsStore::SetConnectionHookForTests(nullptr);
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_FALSE(store.HasKey("ClearStage1"));
  EXPECT_EQ(store.GetString("ClearStage2"), "Clear");
  EXPECT_EQ(store.GetInt("LastStage"), 3);
}

// Another process holds the store locked past the wait: the file and its companions stay untouched,
// what it holds is still read, and the store writes again once the lock is gone.
TEST_F(PrefsStoreTest, AStoreLockedByAnotherProcessIsNeverMovedAside) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetString("ClearStage1", "Clear");
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string before = ReadBytes(path_);
  PrefsStore store;
  EXPECT_FALSE(store.Open(path_));
  EXPECT_TRUE(Log::Contains("cannot take writes now"));
  EXPECT_EQ(store.CurrentTrouble(), PrefsStore::Trouble::kLocked);
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
  EXPECT_FALSE(store.SetString("ClearStage2", "Clear"));
  EXPECT_EQ(store.GetString("ClearStage2"), "Clear");
  EXPECT_EQ(ReadBytes(path_), before);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.SetInt("LastStage", 2));
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetString("ClearStage1"), "Clear");
  EXPECT_EQ(store.GetString("ClearStage2"), "Clear");
  EXPECT_EQ(store.GetInt("LastStage"), 2);
}

// A store that cannot be created yet (here its folder's place is taken by a file; on a phone, a full
// disk at the first start) is created by the first write after that becomes possible, with every change
// kept meanwhile, exactly as an existing store catches up.
TEST_F(PrefsStoreTest, AStoreThatCannotBeCreatedNowIsCreatedAndCaughtUpLater) {
  const fs::path blocker = dir_ / "saves";
  WriteBytes(blocker.string(), "not a folder");
  const std::string path = (blocker / "prefs.sqlite3").string();
  PrefsStore store;
  EXPECT_FALSE(store.Open(path));
  EXPECT_TRUE(Log::Contains("cannot create the store"));
  EXPECT_NE(store.CurrentTrouble(), PrefsStore::Trouble::kNone);
  EXPECT_FALSE(store.SetString("FirstStart", "no"));  // kept in memory, not yet on disk
  EXPECT_FALSE(store.SetString("ClearStage1", "Clear"));
  EXPECT_EQ(store.GetString("FirstStart"), "no");
  EXPECT_EQ(store.PendingCount(), 2u);

  fs::remove(blocker);  // room again
  EXPECT_TRUE(store.SetString("ClearStage2", "Clear"));
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(store.CurrentTrouble(), PrefsStore::Trouble::kNone);
  store.Close();
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetString("FirstStart"), "no");
  EXPECT_EQ(store.GetString("ClearStage1"), "Clear");
  EXPECT_EQ(store.GetString("ClearStage2"), "Clear");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

}

TEST_F(PrefsStoreTest, WriteListenerSeesEachWriteAsText) {
  std::vector<std::string> seen;
  PrefsStore::SetWriteListener(
      [&](const std::string& key, const std::string& value) { seen.push_back(key + "=" + value); });
  PrefsStore store;
  ASSERT_TRUE(store.Open(":memory:"));
  store.SetString("Hint1_0", "unlock");
  store.SetInt("LastStage", 3);
  store.SetFloat("fade_min", 0.5f);
  // The nearest float to 0.333 is about 0.3330000043; the listener must get the short text
  // instead.
  store.SetFloat("DpiRatio", 0.333f);
  // Deletions are not reported: five calls, four entries.
  store.DeleteKey("LastStage");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Hint1_0=unlock", "LastStage=3", "fade_min=0.5", "DpiRatio=0.333"}));
}

// A child process writes keys and reports each one only after its Set call returned; it is killed without
// warning part-way. Every reported key must be in the file afterwards.
TEST_F(PrefsStoreTest, AcknowledgedWritesSurviveAKilledProcess) {
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // Forked before this test opens a store, because an SQLite connection must not be carried across
  // a fork.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    PrefsStore store;
    store.Open(path_);
    for (int i = 0; i < 1000000; ++i) {
      // Exit codes 3 and 4 tell a refused write from a failed pipe when the parent prints the
      // child's status.
      if (!store.SetString("k" + std::to_string(i), "v" + std::to_string(i))) ::_exit(3);
      const std::string line = std::to_string(i) + "\n";
      if (::write(pipe_fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(4);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);

  std::set<int> acknowledged;
  std::string pending;
  char buffer[256];
  auto read_some = [&]() {
    const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<size_t>(n));
    // A read may stop inside a line: "12\n13\n1" gives 12 and 13 and leaves "1" for the next
    // chunk.
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
      acknowledged.insert(std::stoi(pending.substr(0, end)));
    return true;
  };
  while (acknowledged.size() < 150 && read_some()) {
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Ends because the parent closed its own writing end: with the child dead no writer is left, and
  // read returns 0 once the pipe is empty.
  while (read_some()) {  // lines written before the kill count too
  }
  ::close(pipe_fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
  ASSERT_GE(acknowledged.size(), 150u);

  PrefsStore store;
  ASSERT_TRUE(store.Open(path_));
  // Keys written but not yet reported may be there or not; only the reported ones are promised.
  for (int i : acknowledged)
    ASSERT_EQ(store.GetString("k" + std::to_string(i), "missing"), "v" + std::to_string(i)) << i;
}

}  // namespace
}  // namespace mw
