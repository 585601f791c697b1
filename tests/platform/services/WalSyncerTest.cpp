// The background sync of a store's write-ahead log: it happens without being asked again, and a long log
// is folded back into the store file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/services/WalSyncer.h"

namespace mw {
namespace {
namespace fs = std::filesystem;

class WalSyncerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mw_walsync_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "store.sqlite3").string();
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db_), SQLITE_OK);
    Exec(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE t (n INTEGER, b BLOB)");
  }
  void TearDown() override {
    sqlite3_close(db_);
    fs::remove_all(dir_);
  }
  void Exec(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Rows of t in a copy of the store file alone, as if its log were lost.
  int RowsWithoutTheLog() {
    const std::string copy = (dir_ / "copy.sqlite3").string();
    fs::copy_file(path_, copy, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open(copy.c_str(), &db) == SQLITE_OK)
      sqlite3_exec(
          db, "SELECT count(*) FROM t",
          [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::stoi(v[0]);
            return 0;
          },
          &rows, nullptr);
    sqlite3_close(db);
    return rows;
  }
  fs::path dir_;
  std::string path_;
  sqlite3* db_ = nullptr;
};

TEST_F(WalSyncerTest, SyncsInTheBackgroundAndFoldsALongLogIntoTheFile) {
  WalSyncer syncer;
  Exec("INSERT INTO t VALUES (1, zeroblob(100))");
  syncer.Written(path_);
  for (int i = 0; i < 500 && syncer.syncs() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(syncer.syncs(), 1);
  EXPECT_EQ(RowsWithoutTheLog(), -1);  // a short log stays a log: the file has not even the table yet

  for (int i = 0; i < 6; ++i) Exec("INSERT INTO t VALUES (2, zeroblob(1000000))");
  ASSERT_GT(static_cast<long long>(fs::file_size(path_ + "-wal")), WalSyncer::kFoldBytes);
  syncer.Written(path_);
  syncer.SyncNow();
  EXPECT_EQ(RowsWithoutTheLog(), 7);
}

}  // namespace
}  // namespace mw
