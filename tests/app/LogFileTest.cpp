// The run's log file: chosen by MORWICK_LOG or beside the preference store for a window run, none for a
// headless one; a large old log is kept once aside, and the new lines go into a fresh file.
#include "app/LogFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "tests/TextFile.h"

namespace {

using test_files::ReadAll;

TEST(LogFileTest, PathByRunKindAndTheVariable) {
  unsetenv("MORWICK_LOG");
  EXPECT_EQ(LogFile::PathFor(true), "");
  const std::string window = LogFile::PathFor(false);
  EXPECT_TRUE(window.ends_with("morwick.log")) << window;
  setenv("MORWICK_LOG", "/tmp/chosen.log", 1);
  EXPECT_EQ(LogFile::PathFor(true), "/tmp/chosen.log");
  setenv("MORWICK_LOG", "", 1);  // set and empty: no file even for a window
  EXPECT_EQ(LogFile::PathFor(false), "");
  unsetenv("MORWICK_LOG");
}

TEST(LogFileTest, ALargeOldLogIsKeptAsideAndLinesGoToTheNewOne) {
  const std::string dir = testing::TempDir() + "mw_logfile";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/morwick.log";
  std::ofstream(path) << std::string(LogFile::kKeepBytes + 1, 'x');
  LogFile::Open(path);
  mw::Log::Warning("a line for the file");
  mw::Log::SetFile("");
  EXPECT_EQ(std::filesystem::file_size(path + ".1"), LogFile::kKeepBytes + 1);
  EXPECT_EQ(ReadAll(path), "[WARN] a line for the file\n");

  // a small log is appended to; an unwritable place leaves the run without a file
  LogFile::Open(path);
  mw::Log::Info("another");
  mw::Log::SetFile("");
  EXPECT_EQ(ReadAll(path), "[WARN] a line for the file\n[INFO] another\n");
  EXPECT_FALSE(mw::Log::SetFile(dir + "/no/such/folder/morwick.log"));
  std::filesystem::remove_all(dir);
}

}  // namespace
