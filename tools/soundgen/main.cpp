// morwick-soundgen: renders every clip recipe of data/audio/clips.yaml into clip files for the game: the
// clips of the music items as .ogg, all others as .wav.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <thread>

#include "tools/soundgen/ClipRecipe.h"
#include "tools/soundgen/ItemClips.h"
#include "tools/soundgen/OggVorbisFile.h"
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

struct Outcome {
  int exit_code = 0;
  std::string error;
  double seconds = 0;
};

// Renders one recipe and writes it: music as Ogg Vorbis (the game streams it), everything else as .wav
// (effects start at once). The clip's file of the other kind is removed, so the folder never offers both.
Outcome RenderAndWrite(const soundgen::ClipRecipe& recipe, const std::string& out_dir, bool music) {
  soundgen::RenderedClip clip;
  try {
    clip = soundgen::Render(recipe);
  } catch (const std::runtime_error& e) {
    return {kBadData, e.what(), 0};
  }
  const std::string base = out_dir + "/" + clip.name;
  try {
    if (music)
      soundgen::OggVorbisFile::Write(base + ".ogg", clip.rate, clip.samples,
                                     soundgen::OggVorbisFile::SerialFor(clip.name));
    else
      soundgen::WavFile::Write(base + ".wav", clip.rate, clip.samples);
  } catch (const std::runtime_error& e) {
    return {kWriteFailed, e.what(), 0};
  }
  std::error_code ignored;
  std::filesystem::remove(base + (music ? ".wav" : ".ogg"), ignored);
  return {0, "", clip.Seconds()};
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders the game's audio clips from their recipes."};
  std::string clips_path;
  std::string out_dir;
  std::string items_path;
  std::vector<std::string> only;
  bool quiet = false;
  bool all_ogg = false;
  app.add_option("--clips", clips_path, "clip recipes (data/audio/clips.yaml)")->required();
  app.add_option("--out", out_dir, "folder for the clip files")->required();
  app.add_option("--items", items_path,
                 "audio item table whose clips must all have recipes; its music clips are written as .ogg");
  app.add_option("--only", only, "render just these clips");
  app.add_flag("--quiet", quiet, "print nothing on success");
  app.add_flag("--all-ogg", all_ogg,
               "every clip as .ogg, effects too (the web build, where the download is what counts)");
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
  std::set<std::string> music;
  if (!items_path.empty()) {
    try {
      for (const std::string& clip : soundgen::MusicClipsOfItems(items_path)) music.insert(clip);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "soundgen: %s\n", e.what());
      return kBadData;
    }
  }
  std::vector<const soundgen::ClipRecipe*> todo;
  for (const auto& recipe : recipes)
    if (only.empty() || std::find(only.begin(), only.end(), recipe.name) != only.end())
      todo.push_back(&recipe);
  // Clips are independent, and encoding the music dominates: render them on every core.
  std::vector<Outcome> outcomes(todo.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < todo.size(); i = next++)
      outcomes[i] = RenderAndWrite(*todo[i], out_dir, all_ogg || music.count(todo[i]->name) != 0);
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < std::min<size_t>(cores, todo.size()); ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  int written = 0;
  double seconds_of_audio = 0;
  for (const Outcome& outcome : outcomes) {  // recipe order, so the first failure reported is stable
    if (outcome.exit_code != 0) {
      std::fprintf(stderr, "soundgen: %s\n", outcome.error.c_str());
      return outcome.exit_code;
    }
    seconds_of_audio += outcome.seconds;
    ++written;
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (!quiet)
    std::printf("soundgen: wrote %d clips (%.1f s of audio) to %s in %.2f s\n", written, seconds_of_audio,
                out_dir.c_str(), took);
  return 0;
}
