#pragma once
// The house a stage's scene files give it, for tests that build a stage in code: the StageHouse of the
// house prefab with the overrides of data/scenes/StageNN.yaml applied, read field by field as the scene
// loader reads them. So these tests check the behaviour of each stage as its real data sets it up.
#include <yaml-cpp/yaml.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/StageHouse.h"
#include "platform/core/LoadContext.h"
#include "platform/core/TypeRegistry.h"

namespace rig {

inline void ApplyStageHouseNodes(StageHouse& house, const std::string& path) {
  const mw::TypeInfo* type = mw::TypeRegistry::Find("StageHouse");
  if (!type) StageHouse::Register(), type = mw::TypeRegistry::Find("StageHouse");
  mw::LoadContext ctx;
  ctx.file = path;
  std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& n) {
    if (n.IsMap()) {
      if (n["type"] && n["type"].IsScalar() && n["type"].Scalar() == "StageHouse") {
        for (auto it = n.begin(); it != n.end(); ++it) {
          const std::string key = it->first.Scalar();
          if (key != "type") type->fields.at(key).read(house, it->second, ctx);
        }
        return;
      }
      for (auto it = n.begin(); it != n.end(); ++it) walk(it->second);
    } else if (n.IsSequence()) {
      for (const YAML::Node& child : n) walk(child);
    }
  };
  walk(YAML::LoadFile(path));
}

// Fills `house` as stage `stage`'s scene has it (the prefab's alone when the stage has no scene file).
inline void ReadStageHouse(StageHouse& house, int stage) {
  const std::string data = MW_DATA_DIR;
  ApplyStageHouseNodes(house, data + "/prefabs/house.yaml");
  char scene[32];
  std::snprintf(scene, sizeof scene, "/scenes/Stage%02d.yaml", stage);
  if (stage >= 0 && std::filesystem::exists(data + scene)) ApplyStageHouseNodes(house, data + scene);
}

}  // namespace rig
