/*
 * Finds the data and clips folders on first use and keeps the answer. Path, Clips and How go
 * through Resolved, which runs Find and caches its result in State; Set stores a folder and drops
 * the cache, so the next question searches again. The references they return point into that cache
 * and are not valid after Set. Find gets its inputs as arguments and leaves the cache alone.
 */
#include "platform/core/DataFolder.h"

#include <cstdlib>
#include <fstream>

namespace mw {
namespace fs = std::filesystem;

namespace {

// A build tree's programs sit at most this deep under its top (build/tests/fixtures/x is three).
constexpr int kBuildTreeDepth = 6;

struct State {
  std::optional<DataFolder::Found> found;
  std::string given;
};
// A local static is built on first call, so this works even during another file's static
// initialisation.
State& Current() {
  static State state;
  return state;
}

// With the error code, a missing or unreadable path gives false instead of an exception.
bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

const DataFolder::Found& Resolved() {
  State& s = Current();
  if (!s.found)
    s.found = DataFolder::Find(DataFolder::Program(), std::getenv(DataFolder::kEnvironment), s.given);
  return *s.found;
}

}  // namespace

const std::string& DataFolder::Path() {
  return Resolved().data;
}

const std::string& DataFolder::Clips() {
  return Resolved().clips;
}

const std::string& DataFolder::How() {
  return Resolved().how;
}

void DataFolder::Set(const std::string& dir) {
  Current().given = dir;
  Current().found.reset();
}

fs::path DataFolder::Program() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // An empty path makes Find skip both the installed and the build tree case.
  return ec ? fs::path() : self;
}

std::optional<DataFolder::Found> DataFolder::BuildTree(const fs::path& program) {
  if (program.empty()) return std::nullopt;
  fs::path dir = program.parent_path();
  for (int depth = 0; depth <= kBuildTreeDepth && !dir.empty(); ++depth) {
    std::ifstream in(dir / kBuildMarker);
    if (in) {
      Found found{"", "", "build tree"};
      std::string line;
      while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        // Splits at the first '=', so a folder name may itself contain one.
        const std::string key = line.substr(0, eq);
        if (key == "data") found.data = line.substr(eq + 1);
        if (key == "clips") found.clips = line.substr(eq + 1);
      }
      // The nearest marker decides: one without a data entry ends the search instead of passing it
      // further up.
      if (found.data.empty()) return std::nullopt;
      return found;
    }
    // The root is its own parent, so climbing on would only test it again.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::nullopt;
}

DataFolder::Found DataFolder::Find(const fs::path& program, const char* environment,
                                   const std::string& given) {
  Found found;
  std::optional<Found> build;
  bool build_searched = false;
  // Searches at most once and only when asked; the flag is needed because an empty result looks
  // the same as no search.
  auto build_tree = [&]() -> const std::optional<Found>& {
    if (!build_searched) build = BuildTree(program);
    build_searched = true;
    return build;
  };
  // For /opt/x/bin/morwick this is /opt/x/share/morwick.
  const fs::path installed =
      program.empty() ? fs::path() : program.parent_path().parent_path() / "share" / "morwick";
  if (!given.empty()) {
    found = {given, "", "--data"};
  } else if (environment && *environment) {
    found = {environment, "", kEnvironment};
  } else if (!installed.empty() && IsFolder(installed)) {
    found = {installed.string(), "", "installed"};
  } else if (build_tree()) {
    found = *build_tree();
  } else {
    found = {"data", "", "none"};
  }
  // Clips beside the data win; a build tree's rendered clips serve its checkout's data (or any data
  // folder given without clips of its own).
  const fs::path own = fs::path(found.data) / "audio" / "clips";
  if (IsFolder(own))
    found.clips = own.string();
  else if (build_tree() && !build_tree()->clips.empty())
    found.clips = build_tree()->clips;
  else
    found.clips = own.string();
  return found;
}

}  // namespace mw
