/*
 * Loads the stage list from YAML and looks stages up by number. Current keeps one parsed list for
 * the data folder in use and calls Read to fill it; Read checks each entry through ReadEntry and
 * keeps the order of the file. SceneOf works from the number alone and does not consult the list.
 */
#include "engine/StageList.h"

#include <cstdio>
#include <optional>
#include <set>

#include "engine/DataFile.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"

namespace {

void ReadEntry(const YAML::Node& n, StageEntry& out, mw::LoadContext& ctx) {
  // Tells a missing number from a written one, since out.number holds 0 in both the untouched and
  // the "number: 0" case.
  bool numbered = false;
  DataFile::ReadRecord(
      n, ctx, "stage entry",
      {{"number",
        [&](const YAML::Node& v) {
          mw::FieldCodec<int>::Read(v, out.number, ctx);
          numbered = true;
        }},
       {"trophy", [&](const YAML::Node& v) { mw::FieldCodec<int>::Read(v, out.trophy, ctx); }},
       {"interstitial", [&](const YAML::Node& v) { mw::FieldCodec<bool>::Read(v, out.interstitial, ctx); }}});
  if (!numbered) ctx.Fail(n, "stage entry without a number");
  // two digits in the scene name and the hint keys
  if (out.number < 1 || out.number > 99)
    ctx.Fail(n, "stage number " + std::to_string(out.number) + " is not 1 to 99");
}

}  // namespace

StageList StageList::Read(const std::string& path) {
  StageList list;
  DataFile::ReadFile(path, [&](const YAML::Node& top, mw::LoadContext& ctx) {
    const YAML::Node stages = top.IsMap() ? top["stages"] : YAML::Node();
    if (!stages || !stages.IsSequence()) ctx.Fail(top, "expected `stages:` with a list of stage entries");
    std::set<int> seen;
    for (const YAML::Node& n : stages) {
      StageEntry entry;
      ReadEntry(n, entry, ctx);
      if (!seen.insert(entry.number).second)
        ctx.Fail(n, "stage " + std::to_string(entry.number) + " listed twice");
      list.stages.push_back(entry);
    }
    if (list.stages.empty()) ctx.Fail(stages, "the list holds no stage");
  });
  return list;
}

const StageList& StageList::Current() {
  static std::optional<StageList> list;
  static std::string read_from;
  const std::string path = mw::SceneLoader::DataDir() + "/stages.yaml";
  if (!list || read_from != path) {
    // If Read throws, neither static has changed, so the next call tries again. A successful
    // reload replaces the entries, and pointers that Find gave out earlier no longer hold.
    list = Read(path);
    read_from = path;
  }
  return *list;
}

const StageEntry* StageList::Find(int number) const {
  for (const StageEntry& s : stages)
    if (s.number == number) return &s;
  return nullptr;
}

std::string StageList::SceneOf(int number) {
  char name[16];
  // Pads but does not cut: 7 gives Stage07 and 12 gives Stage12.
  std::snprintf(name, sizeof name, "Stage%02d", number);
  return name;
}
