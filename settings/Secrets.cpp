/*
 * Finds a secret by trying the environment variable, then kFileName, then kExampleFileName in the
 * config directory; the first source that has it wins. Parsed files stay in one shared State, so
 * edits on disk show only after SetConfigDir has cleared it.
 */
#include "settings/Secrets.h"

#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/core/DataFolder.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/YamlReader.h"

namespace {

struct State {
  std::string dir = mw::DataFolder::Path() + "/config";
  std::map<std::string, std::optional<YAML::Node>> files;  // path -> parsed map (nullopt: no such file)
  bool warned = false;  // one line a run says that development values are in use
};

State& Shared() {
  // Built on first use, so the data folder is not asked for during static initialisation.
  static State state;
  return state;
}

// The parsed file, read once; nullopt when it does not exist.
const std::optional<YAML::Node>& ReadFile(const std::string& path) {
  State& state = Shared();
  auto it = state.files.find(path);
  if (it != state.files.end()) return it->second;
  std::optional<YAML::Node> parsed;
  if (std::filesystem::exists(path)) {
    YAML::Node root;
    try {
      root = mw::YamlReader::LoadFile(path);
    } catch (const YAML::Exception& e) {
      throw mw::LoadError(path, e.mark.line + 1, e.msg);
    }
    if (!root.IsNull() && !root.IsMap())
      throw mw::LoadError(path, root.Mark().line + 1, "expected a map of secrets");
    parsed = root;
  }
  // A missing file is remembered too, as nullopt, whereas a throw above stores nothing and the
  // next call reads again. Later insertions into a std::map leave the returned reference valid.
  return state.files.emplace(path, std::move(parsed)).first->second;
}

std::optional<std::string> Lookup(const std::string& path, const std::string& key) {
  const std::optional<YAML::Node>& root = ReadFile(path);
  if (!root || root->IsNull()) return std::nullopt;
  // root is const, so this lookup adds no entry; an absent key gives a node that tests false.
  const YAML::Node value = (*root)[key];
  if (!value) return std::nullopt;
  // A key written without a value is null, not scalar, so it throws instead of falling through to
  // the next source.
  if (!value.IsScalar())
    throw mw::LoadError(path, value.Mark().line + 1, "secret \"" + key + "\" must be a text");
  return value.as<std::string>();
}

}  // namespace

std::string Secrets::Get(const std::string& key, const std::string& env) {
  // A variable that is set but empty counts as not set.
  if (const char* from_env = std::getenv(env.c_str()); from_env && *from_env) return from_env;
  State& state = Shared();
  if (auto value = Lookup(state.dir + "/" + kFileName, key)) return *value;
  const std::string example = state.dir + "/" + kExampleFileName;
  auto value = Lookup(example, key);
  if (!value) {
    throw mw::LoadError(example, 0,
                        "no secret \"" + key + "\" (set " + env + " or add it to " + kFileName + ")");
  }
  if (!state.warned) {
    state.warned = true;
    mw::Log::Warning("development secret in use: \"" + key + "\" and any other secret not set come from " +
                     example + " (for a release set " + env +
                     " and the other MORWICK_* variables, or write " + kFileName + "; see the README)");
  }
  return *value;
}

void Secrets::SetConfigDir(const std::string& dir) {
  State& state = Shared();
  state.dir = dir;
  // Clearing forces a fresh read even when dir is unchanged.
  state.files.clear();
  state.warned = false;
}

const std::string& Secrets::ConfigDir() {
  return Shared().dir;
}
