/*
 * Chooses the path of the log file and opens it, with the environment variable taking precedence
 * over the headless rule.
 */
#include "app/LogFile.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"

namespace fs = std::filesystem;

std::string LogFile::PathFor(bool headless) {
  if (const char* chosen = std::getenv("MORWICK_LOG")) return chosen;
  if (headless) return "";
  return (fs::path(mw::PrefsStore::DefaultPath()).parent_path() / "morwick.log").string();
}

void LogFile::Open(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  // The move must come before SetFile opens the path. The error_code overloads do not throw, so a
  // failed move leaves the old file in place and logging continues into it. A file of exactly
  // kKeepBytes stays.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) > kKeepBytes)
    fs::rename(path, path + ".1", ec);
  if (mw::Log::SetFile(path)) {
    // like the preference store beside it, the player's own
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
    return;
  }
  std::cerr << "morwick: cannot write the log file " << path << "; logging to stderr only\n";
}
