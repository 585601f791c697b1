#pragma once
// Where the run-time data is: the folder of scenes, art, texts, settings and sounds the game reads.
// Nothing of the machine that built the program is written into it; the folder is found when the
// program runs, in this order:
//   1. the folder given to Set (the game's --data);
//   2. the environment variable MORWICK_DATA;
//   3. share/morwick beside the program's own folder (an installed tree: bin/morwick finds
//      ../share/morwick wherever the tree was moved);
//   4. the checkout's data/ when the program runs from a build tree: CMake writes the file
//      "morwick-build.paths" at the top of every build tree, and the program looks for it in its own
//      folder and the folders above.
// The sound clips are made at build time, so a build tree keeps them apart from the checkout's data;
// an installed tree holds them under <data>/audio/clips.
#include <filesystem>
#include <optional>
#include <string>

namespace mw {

class DataFolder {
 public:
  // The name of the file that marks a build tree, at its top.
  static constexpr const char* kBuildMarker = "morwick-build.paths";
  // The environment variable that points the game at another data folder.
  static constexpr const char* kEnvironment = "MORWICK_DATA";

  // What a search found: the data folder, the clips folder, and how the data folder was found
  // ("--data", "MORWICK_DATA", "installed", "build tree", or "none" when nothing was found).
  struct Found {
    std::string data;
    std::string clips;
    std::string how;
  };

  // The data folder of this run (see above); searched once, on first use, unless Set was called.
  static const std::string& Path();
  // The sound clips of this run: <data>/audio/clips when that folder exists, else the clips rendered
  // into the build tree the program runs from, else <data>/audio/clips all the same.
  static const std::string& Clips();
  // How Path was found (see Found::how).
  static const std::string& How();
  // Makes `dir` the data folder of this run (the command line's --data); "" searches again.
  static void Set(const std::string& dir);

  // The search itself, for a program at `program` with MORWICK_DATA set to `environment` (null or ""
  // when unset), and `given` the --data folder ("" when none). Reads the file system only.
  static Found Find(const std::filesystem::path& program, const char* environment, const std::string& given);
  // This program's own file (/proc/self/exe), or empty where the system does not tell.
  static std::filesystem::path Program();
  // The build tree marker's entries ("data", "clips") nearest above `program`, if any.
  static std::optional<Found> BuildTree(const std::filesystem::path& program);
};

}  // namespace mw
