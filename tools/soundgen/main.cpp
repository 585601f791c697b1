// morwick-soundgen: renders every clip recipe of data/audio/clips.yaml into .wav files for the game.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "tools/soundgen/ClipRecipe.h"
#include "tools/soundgen/ItemClips.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WavFile.h"

namespace {
// Exit codes: 0 done, 1 a clip could not be written, 2 a bad recipe or item table.
constexpr int kWriteFailed = 1;
constexpr int kBadData = 2;

// Names every clip the item table needs that has no recipe; returns false when there is one.
bool CheckItems(const std::string& items_path, const std::vector<soundgen::ClipRecipe>& recipes) {
  std::set<std::string> described;
  for (const auto& r : recipes) described.insert(r.name);
  bool complete = true;
  for (const std::string& clip : soundgen::ClipsNamedByItems(items_path)) {
    if (described.count(clip)) continue;
    std::fprintf(stderr, "soundgen: %s names clip '%s', which has no recipe\n", items_path.c_str(),
                 clip.c_str());
    complete = false;
  }
  return complete;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders the game's audio clips from their recipes."};
  std::string clips_path;
  std::string out_dir;
  std::string items_path;
  std::vector<std::string> only;
  bool quiet = false;
  app.add_option("--clips", clips_path, "clip recipes (data/audio/clips.yaml)")->required();
  app.add_option("--out", out_dir, "folder for the .wav files")->required();
  app.add_option("--items", items_path, "audio item table whose clips must all have recipes");
  app.add_option("--only", only, "render just these clips");
  app.add_flag("--quiet", quiet, "print nothing on success");
  CLI11_PARSE(app, argc, argv);

  const auto began = std::chrono::steady_clock::now();
  std::vector<soundgen::ClipRecipe> recipes;
  try {
    recipes = soundgen::ReadRecipes(clips_path);
    if (!items_path.empty() && !CheckItems(items_path, recipes)) return kBadData;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return kBadData;
  }
  for (const std::string& name : only) {
    if (std::none_of(recipes.begin(), recipes.end(), [&](const auto& r) { return r.name == name; })) {
      std::fprintf(stderr, "soundgen: no recipe for clip '%s'\n", name.c_str());
      return kBadData;
    }
  }

  std::error_code error;
  std::filesystem::create_directories(out_dir, error);
  if (error) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", out_dir.c_str(), error.message().c_str());
    return kWriteFailed;
  }
  int written = 0;
  double seconds_of_audio = 0;
  for (const auto& recipe : recipes) {
    if (!only.empty() && std::find(only.begin(), only.end(), recipe.name) == only.end()) continue;
    soundgen::RenderedClip clip;
    try {
      clip = soundgen::Render(recipe);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "soundgen: %s\n", e.what());
      return kBadData;
    }
    try {
      soundgen::WavFile::Write(out_dir + "/" + clip.name + ".wav", clip.rate, clip.samples);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "soundgen: %s\n", e.what());
      return kWriteFailed;
    }
    seconds_of_audio += clip.Seconds();
    ++written;
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (!quiet)
    std::printf("soundgen: wrote %d clips (%.1f s of audio) to %s in %.2f s\n", written, seconds_of_audio,
                out_dir.c_str(), took);
  return 0;
}
