#pragma once
// Builds scenes from the YAML scene files under <data>/scenes/ and the prefabs under <data>/prefabs/.
// The scene comes back off-line (not live); the scene manager makes it live. Every problem in the data
// throws a LoadError naming the file that holds the bad line, the line and the problem, and whatever was
// built so far is thrown away with it.
//
// A scene file is a map with `objects:` (a list of objects). An object is a map of `name`, `active`,
// `layer` ("ui" or "world", inherited by children), `position`, `rotation` (degrees: [x, y, z] or one
// number for z), `scale` (a list or one number), `children` and `components` (maps of `type`, an optional
// `enabled`, and fields by their names in the code). An entry `prefab: NAME` instead places the object of
// <data>/prefabs/NAME.yaml, with optional `name`, `active`, `layer`, `position`, `rotation`, `scale` and
// `overrides:` (path inside the prefab, "." for its root -> object keys, `children` to append, and
// `components` entries that set fields of the first component of that type there, adding it when the
// object has none). With `each: {file: F, list: K}` the prefab is placed once per entry of the list K in
// the data file F (a map of plain values per entry), and every {key} (or {key:02}, in two digits) in the
// entry and the prefab's texts stands for that entry's value: one card per stage from the stage list.
//
// Object references (object and component fields, event targets and object arguments): "/A/B" starts at
// the scene roots; anything else starts at the root of the prefab instance whose file the reference is
// written in, or at the scene roots when it is written in the scene file; "." is that prefab root.
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace YAML {
class Node;
}

namespace mw {

class SceneLoader {
 public:
  // Folder holding scenes/ and prefabs/ for every later load (default: DataFolder::Path()).
  static void SetDataDir(const std::string& dir);
  static std::string DataDir();
  // The file a scene name stands for: the name itself when it ends in ".yaml", else
  // <data>/scenes/<name>.yaml.
  static std::string ScenePath(const std::string& name_or_path);
  // Builds the scene named `name_or_path` (see ScenePath); a file path gives the scene its file's stem as
  // name. Throws LoadError.
  static std::unique_ptr<Scene> Load(const std::string& name_or_path);
  // Builds the scene in `path` under `scene_name` (the file's stem when empty). Throws LoadError.
  static std::unique_ptr<Scene> LoadFile(const std::string& path, const std::string& scene_name = "");
  // Builds a scene from text that `file` names in messages (fuzzing, tests). Throws LoadError.
  static std::unique_ptr<Scene> LoadText(const std::string& text, const std::string& file,
                                         const std::string& scene_name);
  // Forgets the scene and prefab files parsed so far (each is parsed once a run while its text stays
  // the same).
  static void ForgetParsedFiles();
  // A scene-manager builder that loads through Load.
  static SceneManager::Builder Builder();
  // Parses YAML text for any data file; a syntax error, or nesting beyond the parser's limit, throws a
  // LoadError naming `file`, the line and what is wrong.
  static YAML::Node ParseYaml(const std::string& text, const std::string& file);
};

}  // namespace mw
