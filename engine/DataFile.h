#pragma once
// Data that scenes refer to by file name (story texts, item tables, portrait tables): a field may hold
// the records inline or name a YAML file under the data folder (`stage_text: text/stage01.yaml`). Errors
// inside such a file name that file and its line, like scene errors.
#include <yaml-cpp/yaml.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/LoadContext.h"

class DataFile {
 public:
  // Reads one value (inline or the whole file) with a context whose messages name its file.
  using Reader = std::function<void(const YAML::Node& value, mw::LoadContext& ctx)>;
  // Reads the value of one named key of a record.
  using KeyReader = std::function<void(const YAML::Node& value)>;

  // `name` relative to the data folder (mw::SceneLoader::DataDir()); an absolute path stays as it is.
  static std::string Resolve(const std::string& name);
  // Parses YAML text that `file` names in messages; a syntax error throws a LoadError at its line.
  static YAML::Node Parse(const std::string& text, const std::string& file);
  // Reads and parses a file; a missing or unreadable file throws a LoadError naming it.
  static YAML::Node Load(const std::string& path);

  // A scalar `value` names a data file: `read` gets that file's top node and a context for the file
  // (a missing file fails at `value`'s line in the referring file). Anything else is read inline.
  static void ReadInlineOrFile(const YAML::Node& value, mw::LoadContext& ctx, const Reader& read);
  // Reads the file at `path` (already resolved) with a context for that file.
  static void ReadFile(const std::string& path, const Reader& read);

  // Reads a map by its keys: each present key goes to its reader; a key not listed fails naming it and
  // `what` (the kind of record, for the message). A value that is not a map fails too.
  static void ReadRecord(const YAML::Node& n, mw::LoadContext& ctx, const char* what,
                         std::initializer_list<std::pair<const char*, KeyReader>> keys);
};
