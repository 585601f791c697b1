// The upload log on disk: bounded with the oldest records out first, owner-only, read a line at a time.
#include <sys/stat.h>

#include <fstream>

#include "server/LogStore.h"
#include "tests/server/ServerFixture.h"

namespace mw::server::testing {
namespace {

using json = nlohmann::json;

int ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

TEST(LogStoreTest, SkipsTornLinesAndKeepsTheRest) {
  TempDir dir;
  const auto file = dir.path() / "log.jsonl";
  LogStore store(file);
  store.Append({{"fields", {{"clearstage", "1"}}}});
  {
    std::ofstream out(file, std::ios::app);
    out << "{\"fields\": {\"clearst\n" << std::string(100000, '[') << "\n";
  }
  store.Append({{"fields", {{"clearstage", "2"}}}});
  const auto records = store.ReadAll();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]["fields"]["clearstage"], "2");
}

// 300 uploads of about 1 KB into a store bounded at 64 KiB: the files never hold much more than the
// bound, the newest records are all there in order, the oldest are gone.
TEST(LogStoreTest, KeepsABoundedAmountWithTheOldestOutFirst) {
  TempDir dir;
  const auto file = dir.path() / "log.jsonl";
  constexpr size_t kBound = 64 * 1024;
  LogStore store(file, kBound);
  const std::string filler(1000, 'x');
  for (int i = 0; i < 300; ++i) {
    store.Append({{"n", i}, {"fields", {{"log", filler}}}});
    const auto older =
        std::filesystem::exists(store.older_file()) ? std::filesystem::file_size(store.older_file()) : 0;
    ASSERT_LE(std::filesystem::file_size(file) + older, kBound + 1100) << "after upload " << i;
  }
  const auto records = store.ReadAll();
  ASSERT_GT(records.size(), 30u);
  EXPECT_EQ(records.back()["n"], 299);
  EXPECT_GT(records.front()["n"], 200);
  for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i]["n"], records[i - 1]["n"].get<int>() + 1);

  // A reader that has seen enough stops the reading.
  int seen = 0;
  store.ForEach([&](const json&) { return ++seen < 3; });
  EXPECT_EQ(seen, 3);
}

TEST(LogStoreTest, TheFileIsTheOwnersAloneEvenWhenAnOlderServerLeftItOpen) {
  TempDir dir;
  const auto file = dir.path() / "log.jsonl";
  { std::ofstream(file) << "{\"n\": 0}\n"; }
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  LogStore store(file);
  store.Append({{"n", 1}});
  EXPECT_EQ(ModeOf(file), 0600);
  EXPECT_EQ(store.ReadAll().size(), 2u);

  const auto fresh = dir.path() / "fresh.jsonl";
  LogStore(fresh).Append({{"n", 1}});
  EXPECT_EQ(ModeOf(fresh), 0600);
}

}  // namespace
}  // namespace mw::server::testing
