/*
 * Reads YAML data, either written inline or kept in a file of its own, and passes it to readers
 * supplied by the caller. ReadInlineOrFile chooses the source, ReadFile gives a separate file its
 * own LoadContext so that errors name that file, and ReadRecord hands each key of a map to its
 * reader.
 */
#include "engine/DataFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/LoadError.h"
#include "platform/core/SceneLoader.h"

std::string DataFile::Resolve(const std::string& name) {
  std::filesystem::path p(name);
  if (p.is_absolute()) return name;
  return (std::filesystem::path(mw::SceneLoader::DataDir()) / p).string();
}

YAML::Node DataFile::Parse(const std::string& text, const std::string& file) {
  return mw::SceneLoader::ParseYaml(text, file);
}

YAML::Node DataFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw mw::LoadError(path, 0, "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

void DataFile::ReadFile(const std::string& path, const Reader& read) {
  YAML::Node top = Load(path);
  mw::LoadContext sub;
  sub.file = path;
  // Data files hold plain records; an object reference has nothing to point at here.
  sub.resolve = [&sub](const std::string& ref, const YAML::Node& where) -> mw::GameObject* {
    // Nothing is returned after this call: the lambda relies on Fail not coming back.
    sub.Fail(where, "a data file cannot refer to scene object " + ref);
  };
  read(top, sub);
  // Work the reader put off has to run here, while `sub` and the parsed tree still exist; the
  // resolver also holds `sub` by reference.
  sub.RunDeferred();
}

void DataFile::ReadInlineOrFile(const YAML::Node& value, mw::LoadContext& ctx, const Reader& read) {
  // A scalar is taken as a file name, so a value that is itself a plain scalar cannot be given
  // inline.
  if (!value.IsScalar()) {
    read(value, ctx);
    return;
  }
  std::string path = Resolve(value.as<std::string>());
  std::error_code ec;
  // The error code keeps a file system error from throwing; it counts as a missing file and is
  // reported at the place that named it.
  if (!std::filesystem::is_regular_file(path, ec)) ctx.Fail(value, "no data file " + path);
  ReadFile(path, read);
}

void DataFile::ReadRecord(const YAML::Node& n, mw::LoadContext& ctx, const char* what,
                          std::initializer_list<std::pair<const char*, KeyReader>> keys) {
  if (!n.IsMap()) ctx.Fail(n, std::string("expected a map for a ") + what);
  for (auto kv : n) {
    // A key that is not a scalar becomes an empty name and normally ends as an unknown field.
    // Listed keys absent from the map are not reported; their readers are just not called, so the
    // caller's defaults remain.
    std::string key = kv.first.IsScalar() ? kv.first.as<std::string>() : "";
    bool known = false;
    for (auto& [name, reader] : keys)
      if (key == name) {
        reader(kv.second);
        known = true;
        break;
      }
    if (!known) ctx.Fail(kv.first, "unknown field '" + key + "' of a " + what);
  }
}
