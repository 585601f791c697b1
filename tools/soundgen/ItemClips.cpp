/*
 * Collects clip names from a YAML item table into sorted lists without repeats. Both public
 * functions load the table afresh, resolve each item to its clip through the same helper and
 * gather the names in a std::set, which does the sorting and drops duplicates. Failed checks throw
 * a std::runtime_error that begins with the table's path.
 */
#include "tools/soundgen/ItemClips.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <set>
#include <stdexcept>

namespace soundgen {
namespace {
[[noreturn]] void Fail(const std::string& path, const YAML::Mark& mark, const std::string& problem) {
  throw std::runtime_error(path + (mark.is_null() ? "" : ":" + std::to_string(mark.line + 1)) + ": " +
                           problem);
}

YAML::Node LoadItems(const std::string& items_path) {
  std::ifstream in(items_path, std::ios::binary);
  if (!in) throw std::runtime_error(items_path + ": cannot read the audio item table");
  YAML::Node root;
  try {
    root = YAML::Load(in);
  } catch (const YAML::Exception& e) {
    Fail(items_path, e.mark, e.msg);
  }
  if (!root.IsMap() || !root["items"] || !root["items"].IsSequence())
    Fail(items_path, root.Mark(), "expected a map with an 'items' list");
  return root;
}

// The clip an item plays: its "clip", or its name when it has none.
std::string ClipOf(const std::string& items_path, const YAML::Node& item) {
  if (!item.IsMap() || !item["name"] || !item["name"].IsScalar())
    Fail(items_path, item.Mark(), "audio item without a name");
  const YAML::Node clip = item["clip"] ? item["clip"] : item["name"];
  if (!clip.IsScalar()) Fail(items_path, clip.Mark(), "clip must be a text");
  return clip.Scalar();
}
}  // namespace

std::vector<std::string> ClipsNamedByItems(const std::string& items_path) {
  const YAML::Node root = LoadItems(items_path);
  std::set<std::string> clips;
  for (const auto& item : root["items"]) clips.insert(ClipOf(items_path, item));
  // Bundles are optional: without the key the node tests false and the items alone decide the
  // result.
  if (const YAML::Node bundles = root["bundles"]) {
    if (!bundles.IsMap()) Fail(items_path, bundles.Mark(), "'bundles' must map bundle names to clip lists");
    for (const auto& bundle : bundles) {
      if (!bundle.second.IsSequence())
        Fail(items_path, bundle.second.Mark(), "a bundle must be a list of clips");
      for (const auto& clip : bundle.second) clips.insert(clip.Scalar());
    }
  }
  return {clips.begin(), clips.end()};
}

std::vector<std::string> MusicClipsOfItems(const std::string& items_path) {
  const YAML::Node root = LoadItems(items_path);
  std::set<std::string> clips;
  for (const auto& item : root["items"]) {
    // Resolved before the category is checked, so an item without a name is rejected even when it
    // is not music.
    const std::string clip = ClipOf(items_path, item);
    const YAML::Node category = item["category"];
    if (category && category.IsScalar() && category.Scalar() == kMusicCategory) clips.insert(clip);
  }
  return {clips.begin(), clips.end()};
}

}  // namespace soundgen
