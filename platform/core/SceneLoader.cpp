#include "platform/core/SceneLoader.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/LoadContext.h"
#include "platform/core/LoadError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/YamlReader.h"

namespace mw {
namespace {

// Empty until a run sets it: the data folder of this run, found at run time.
std::string g_data_dir;

// Aliases let a few lines of YAML stand for an exponential number of objects; no real scene comes near.
constexpr size_t kMaxObjects = 50000;
// Longer field lists make the message unreadable; the type's header is the place to look then.
constexpr size_t kMaxListedFields = 12;

const std::set<std::string> kObjectKeys = {"name",     "active", "layer",    "position",
                                           "rotation", "scale",  "children", "components"};
// A prefab entry has no components or children of its own: what changes inside the instance goes
// under overrides, with "." for its root.
const std::set<std::string> kPrefabKeys = {"prefab",   "name",     "active", "layer",
                                           "position", "rotation", "scale",  "overrides"};
const std::set<std::string> kOverrideKeys = kObjectKeys;

int LineOf(const YAML::Mark& m) {
  return m.is_null() ? 0 : m.line + 1;
}
int LineOf(const YAML::Node& n) {
  return LineOf(n.Mark());
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Join(const std::set<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The error_code overload makes a bad path return false instead of throwing, and directories are
// refused before the stream is opened.
bool ReadWholeFile(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

YAML::Node ParseYaml(const std::string& text, const std::string& file) {
  return SceneLoader::ParseYaml(text, file);
}

// Scene and prefab files parsed this run, by path, with the text they were parsed from: a file read
// again with the same text is not parsed again (the builds only read the documents).
struct ParsedFile {
  std::string text;
  YAML::Node doc;
};
// Allocated once and never freed, so the map is not destroyed during program exit.
std::map<std::string, ParsedFile>& Parsed() {
  static auto* parsed = new std::map<std::string, ParsedFile>;
  return *parsed;
}

// The text is compared, not a file time, so an edited file is parsed again and replaces its old
// entry. A parse error throws before anything is stored. The returned node shares its data with
// the cached one.
YAML::Node ParseOnce(const std::string& text, const std::string& file) {
  auto it = Parsed().find(file);
  if (it != Parsed().end() && it->second.text == text) return it->second.doc;
  YAML::Node doc = ParseYaml(text, file);
  Parsed()[file] = ParsedFile{text, doc};
  return doc;
}

// The text of one file as it is being read: the file that messages name, and where the relative
// references written in it start.
struct Scope {
  std::string file;
  std::string prefab;          // the prefab's name; empty for the scene file
  GameObject* root = nullptr;  // the prefab instance's root; null for the scene file
};

[[noreturn]] void Fail(const Scope& s, const YAML::Node& where, const std::string& problem) {
  throw LoadError(s.file, LineOf(where), problem);
}

// yaml-cpp's own conversion errors carry a line but no file: give them the file they happened in.
template <class Fn>
void Guard(const Scope& s, Fn&& fn) {
  try {
    fn();
  } catch (const YAML::Exception& e) {
    // Guards nest when a prefab is built within another file. The innermost one converts first, so
    // the message names the file that holds the faulty node.
    throw LoadError(s.file, LineOf(e.mark), e.msg);
  }
}

std::string ReadText(const YAML::Node& n, const Scope& s) {
  if (!n.IsScalar()) Fail(s, n, "expected a text");
  return n.Scalar();
}

bool ReadBool(const YAML::Node& n, const Scope& s) {
  bool v = false;
  // decode reports a bad value by returning false, so the message given here is used in place of a
  // yaml-cpp exception.
  if (!n.IsScalar() || !YAML::convert<bool>::decode(n, v)) Fail(s, n, "expected true or false");
  return v;
}

float ReadFloat(const YAML::Node& n, const Scope& s) {
  float v = 0;
  if (!n.IsScalar() || !YAML::convert<float>::decode(n, v)) Fail(s, n, "expected a number");
  return v;
}

struct MapEntry {
  std::string key;
  YAML::Node key_node;
  YAML::Node value;
};

// The entries of a map whose keys must come from `allowed`, each at most once.
std::vector<MapEntry> Entries(const YAML::Node& map, const Scope& s, const std::set<std::string>& allowed,
                              const std::string& what) {
  std::vector<MapEntry> out;
  for (auto it = map.begin(); it != map.end(); ++it) {
    std::string key = ReadText(it->first, s);
    if (!allowed.count(key))
      Fail(s, it->first, "unknown key '" + key + "' in " + what + " (known: " + Join(allowed) + ")");
    // A linear scan is enough: the allowed sets hold at most eight keys, and so does the list.
    for (const auto& e : out)
      if (e.key == key) Fail(s, it->first, "key '" + key + "' given twice");
    out.push_back({key, it->first, it->second});
  }
  return out;
}

// The result points into `entries`, so it is valid only while that vector lives unchanged; null
// means the key was not given.
const MapEntry* FindEntry(const std::vector<MapEntry>& entries, const std::string& key) {
  for (const auto& e : entries)
    if (e.key == key) return &e;
  return nullptr;
}

// A type with 12 fields still gets them listed; with 13 the message names only the unknown key.
std::string UnknownFieldMessage(const TypeInfo& t, const std::string& key) {
  std::string msg = "unknown field '" + key + "' of " + t.name;
  if (t.fields.empty()) return msg + " (it has no fields)";
  if (t.fields.size() > kMaxListedFields) return msg;
  std::string names;
  for (const auto& [name, info] : t.fields) names += (names.empty() ? "" : ", ") + name;
  return msg + " (fields: " + names + ")";
}

// A field value waiting to be read: fields are read only once the whole tree stands, so that an
// override replaces the prefab's value instead of reading both (a reference read twice would leave a
// queued write into storage that the second read reallocated).
struct PendingField {
  // Not owned: the component belongs to its object, which the tree being built keeps in place.
  Component* component;
  const FieldInfo* field;
  std::string type;
  YAML::Node value;
  // The file that wrote the value, which need not be the file that created the component.
  const Scope* scope;
};

// The plain values of one entry of an `each` list, by key.
using Words = std::map<std::string, std::string>;

class SceneBuild {
 public:
  static constexpr size_t kMaxObjectDepth = 64;

  SceneBuild(std::string data_dir, std::string scene_name)
      : data_dir_(std::move(data_dir)), scene_(std::make_unique<Scene>(std::move(scene_name))) {}

  std::unique_ptr<Scene> Run(const YAML::Node& doc, const std::string& file) {
    const Scope& scope = NewScope(file, "");
    // Only the structure is read under this guard. Later phases guard each field or context with
    // its own scope, since these may come from different prefab files.
    Guard(scope, [&] { ReadRoots(doc, scope); });
    ReadFields();
    ResolveReferences();
    return std::move(scene_);
  }

 private:
  // ---- structure ----

  void ReadRoots(const YAML::Node& doc, const Scope& s) {
    if (!doc.IsMap()) Fail(s, doc, "a scene file is a map with 'objects:'");
    auto entries = Entries(doc, s, {"objects"}, "a scene file");
    const MapEntry* objects = FindEntry(entries, "objects");
    if (!objects || objects->value.IsNull()) return;
    if (!objects->value.IsSequence()) Fail(s, objects->value, "expected a list of objects");
    for (const auto& entry : objects->value)
      for (auto& root : BuildEntries(entry, s)) scene_->AdoptRoot(std::move(root));
  }

  // An entry of a list of objects: one object, or with `each` one prefab instance per entry of a list.
  std::vector<std::unique_ptr<GameObject>> BuildEntries(const YAML::Node& node, const Scope& s) {
    std::vector<std::unique_ptr<GameObject>> built;
    YAML::Node each = node.IsMap() ? node["each"] : YAML::Node();
    if (!each) {
      built.push_back(BuildEntry(node, s));
      return built;
    }
    if (!node["prefab"]) Fail(s, each, "'each' places a prefab once per list entry; it goes with 'prefab'");
    YAML::Node placing;  // the entry without its `each`
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!(it->first.IsScalar() && it->first.Scalar() == "each")) placing[it->first] = it->second;
    for (const Words& words : EachList(each, s)) {
      words_.push_back(words);
      built.push_back(BuildEntry(Substituted(placing), s));
      words_.pop_back();
    }
    return built;
  }

  // `each: {file: F, list: K}`: the list under key K of the YAML file F in the data folder, each entry
  // a map of plain values that the placed prefab names as {key} (or {key:02}, two digits).
  std::vector<Words> EachList(const YAML::Node& each, const Scope& s) {
    if (!each.IsMap()) Fail(s, each, "'each' is a map: {file: a data file, list: the key of its list}");
    auto entries = Entries(each, s, {"file", "list"}, "'each'");
    const MapEntry* file = FindEntry(entries, "file");
    const MapEntry* list = FindEntry(entries, "list");
    if (!file || !list) Fail(s, each, "'each' needs both file and list");
    const std::string name = ReadText(file->value, s);
    CheckPrefabName(name, file->value, s);  // a plain path inside the data folder
    const std::string path = data_dir_ + "/" + name;
    std::string text;
    if (!ReadWholeFile(path, text)) Fail(s, file->value, "missing list file " + path);
    const YAML::Node doc = ParseOnce(text, path);
    const Scope& in_list = NewScope(path, "");
    const std::string key = ReadText(list->value, s);
    const YAML::Node items = doc.IsMap() ? doc[key] : YAML::Node();
    if (!items || !items.IsSequence()) Fail(in_list, doc, "no list '" + key + "' in this file");
    std::vector<Words> out;
    for (const YAML::Node& item : items) {
      if (!item.IsMap()) Fail(in_list, item, "a list entry is a map of plain values");
      Words words;
      for (auto it = item.begin(); it != item.end(); ++it)
        if (it->second.IsScalar()) words[ReadText(it->first, in_list)] = it->second.Scalar();
      out.push_back(std::move(words));
    }
    return out;
  }

  // A copy of `node` with every {key} and {key:02} of the innermost `each` entry written out in its
  // texts; the node itself when no `each` is being placed.
  YAML::Node Substituted(const YAML::Node& node) {
    if (words_.empty()) return node;
    YAML::Node copy = YAML::Clone(node);
    std::vector<YAML::Node> open{copy};
    while (!open.empty()) {
      YAML::Node n = open.back();
      open.pop_back();
      if (n.IsScalar()) {
        std::string text = n.Scalar();
        if (text.find('{') == std::string::npos) continue;
        for (const auto& [key, value] : words_.back()) {
          Replace(text, "{" + key + "}", value);
          Replace(text, "{" + key + ":02}",
                  value.size() < 2 ? std::string(2 - value.size(), '0') + value : value);
        }
        n = text;
      } else if (n.IsSequence()) {
        for (YAML::Node child : n) open.push_back(child);
      } else if (n.IsMap()) {
        for (auto it = n.begin(); it != n.end(); ++it) open.push_back(it->second);
      }
    }
    return copy;
  }

  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }

  // Builds one entry, whether plain object or prefab, and recurses through BuildObject,
  // BuildPrefab and ReadChildren. building_ holds the entries still open on that path.
  std::unique_ptr<GameObject> BuildEntry(const YAML::Node& node, const Scope& s) {
    if (!node.IsMap()) Fail(s, node, "an object is a map (name, components, children, ...)");
    // A YAML alias can make an object its own child; and a tree must stay shallow enough to build.
    for (const YAML::Node& open : building_)
      if (open.is(node))
        Fail(s, node, "an object contains itself (an alias refers back to one of its parents)");
    // With 64 entries open, the next one fails. A prefab instance takes two levels, one for the
    // entry that places it and one for the object in its file.
    if (building_.size() >= kMaxObjectDepth)
      Fail(s, node, "objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    building_.push_back(node);
    std::unique_ptr<GameObject> built;
    // One `prefab` key, wherever it stands in the map, makes the whole entry a prefab placement;
    // its other keys are then checked against the prefab set.
    for (auto it = node.begin(); it != node.end() && !built; ++it) {
      YAML::Node key = it->first;
      if (key.IsScalar() && key.Scalar() == "prefab") built = BuildPrefab(node, s);
    }
    if (!built) built = BuildObject(node, s);
    building_.pop_back();
    return built;
  }

  // Components come before children whatever the key order in the file, so fields are queued
  // parent first.
  std::unique_ptr<GameObject> BuildObject(const YAML::Node& node, const Scope& s) {
    auto entries = Entries(node, s, kObjectKeys, "an object");
    const MapEntry* name = FindEntry(entries, "name");
    if (!name) Fail(s, node, "an object needs a name");
    auto obj = NewObject(ReadText(name->value, s), node, s);
    ApplyObjectKeys(*obj, entries, s);
    if (const MapEntry* c = FindEntry(entries, "components")) ReadComponents(*obj, c->value, s, false);
    if (const MapEntry* c = FindEntry(entries, "children")) ReadChildren(*obj, c->value, s);
    return obj;
  }

  std::unique_ptr<GameObject> BuildPrefab(const YAML::Node& node, const Scope& s) {
    auto entries = Entries(node, s, kPrefabKeys, "a prefab entry");
    const YAML::Node& name_node = FindEntry(entries, "prefab")->value;
    std::string name = ReadText(name_node, s);
    CheckPrefabName(name, name_node, s);
    if (std::find(chain_.begin(), chain_.end(), name) != chain_.end()) {
      std::string cycle;
      for (auto it = std::find(chain_.begin(), chain_.end(), name); it != chain_.end(); ++it)
        cycle += *it + " -> ";
      Fail(s, name_node, "prefab cycle: " + cycle + name);
    }
    std::string file = data_dir_ + "/prefabs/" + name + ".yaml";
    YAML::Node doc = Substituted(PrefabDocument(file, name, name_node, s));

    Scope& inner = NewScope(file, name);
    std::unique_ptr<GameObject> root;
    chain_.push_back(name);
    Guard(inner, [&] {
      if (!doc.IsMap()) Fail(inner, doc, "a prefab file holds one object (a map)");
      root = BuildEntry(doc, inner);
    });
    chain_.pop_back();
    inner.root = root.get();

    // What the placing file says wins over the prefab's own values.
    ApplyObjectKeys(*root, entries, s);
    if (const MapEntry* o = FindEntry(entries, "overrides")) ApplyOverrides(*root, o->value, s, name);
    return root;
  }

  // Accepts names with subfolders such as "ui/button" and refuses empty, "." and ".." parts, a
  // leading slash and backslashes.
  void CheckPrefabName(const std::string& name, const YAML::Node& where, const Scope& s) {
    bool bad = name.empty() || name[0] == '/' || name.find('\\') != std::string::npos;
    // The bound is <= so that a trailing slash is caught: for "ui/", start becomes 3, equal to the
    // size, and the last part is empty.
    for (size_t start = 0; !bad && start <= name.size();) {
      size_t slash = name.find('/', start);
      std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (part.empty() || part == "." || part == "..") bad = true;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    if (bad)
      Fail(s, where, "'" + name + "' is not a prefab name (a file name under prefabs/, without .yaml)");
  }

  YAML::Node PrefabDocument(const std::string& file, const std::string& name, const YAML::Node& where,
                            const Scope& s) {
    // Within one build a prefab file is read from disk once, so all its instances come from the
    // same text. ParseOnce keeps the document for later builds too.
    auto it = prefab_docs_.find(file);
    if (it != prefab_docs_.end()) return it->second;
    std::string text;
    if (!ReadWholeFile(file, text)) Fail(s, where, "missing prefab '" + name + "' (no file " + file + ")");
    YAML::Node doc = ParseOnce(text, file);
    prefab_docs_.emplace(file, doc);
    return doc;
  }

  // Entries apply in file order to the instance already built. Object keys replace values,
  // components are matched by type, and children are added to those the prefab has.
  void ApplyOverrides(GameObject& root, const YAML::Node& node, const Scope& s, const std::string& prefab) {
    if (node.IsNull()) return;
    if (!node.IsMap())
      Fail(s, node, "overrides are a map from a path inside the prefab to what changes there");
    for (auto it = node.begin(); it != node.end(); ++it) {
      std::string path = ReadText(it->first, s);
      GameObject* target = path == "." ? &root : root.Find(path);
      if (!target) Fail(s, it->first, "override path '" + path + "' is not in prefab " + prefab);
      if (!it->second.IsMap()) Fail(s, it->second, "an override is a map of object keys and components");
      auto entries = Entries(it->second, s, kOverrideKeys, "an override");
      ApplyObjectKeys(*target, entries, s);
      if (const MapEntry* c = FindEntry(entries, "components")) ReadComponents(*target, c->value, s, true);
      if (const MapEntry* c = FindEntry(entries, "children")) ReadChildren(*target, c->value, s);
    }
  }

  // The transform and flags among `entries`; other keys are left to the caller.
  void ApplyObjectKeys(GameObject& obj, const std::vector<MapEntry>& entries, const Scope& s) {
    // Only keys that are present touch the object, which is why the same method serves new
    // objects, prefab entries and overrides: what is not mentioned keeps its value.
    for (const auto& e : entries) {
      const YAML::Node& v = e.value;
      if (e.key == "name") {
        obj.name = ReadText(v, s);
      } else if (e.key == "active") {
        obj.SetActive(ReadBool(v, s));
      } else if (e.key == "layer") {
        // A layer that is not a scalar becomes an empty text and falls through to the same error
        // as an unknown name.
        std::string layer = v.IsScalar() ? v.Scalar() : std::string();
        if (layer == "ui")
          obj.SetLayer(Layer::UI);
        else if (layer == "world")
          obj.SetLayer(Layer::World);
        else
          Fail(s, v, "expected layer ui or world");
      } else if (e.key == "position") {
        obj.localPosition = ReadVector(v, s, false, "expected [x, y] or [x, y, z]");
      } else if (e.key == "rotation") {
        // 90 gives {0, 0, 90}. A list needs all three angles; two are refused here, although
        // ReadVector would take them.
        if (v.IsScalar())
          obj.localEulerAngles = {0, 0, ReadFloat(v, s)};
        else if (v.IsSequence() && v.size() == 3)
          obj.localEulerAngles = ReadVector(v, s, false, "");
        else
          Fail(s, v, "expected degrees: one number (about z) or [x, y, z]");
      } else if (e.key == "scale") {
        // 2 gives {2, 2, 2}, while [2, 3] gives {2, 3, 1}, leaving the z size alone.
        if (v.IsScalar()) {
          float k = ReadFloat(v, s);
          obj.localScale = {k, k, k};
        } else {
          obj.localScale = ReadVector(v, s, true, "expected a number or [x, y] or [x, y, z]");
        }
      }
    }
  }

  // [x, y] or [x, y, z]; z is 1 for a scale given in two numbers, else 0.
  Vec3 ReadVector(const YAML::Node& v, const Scope& s, bool is_scale, const std::string& problem) {
    if (!v.IsSequence() || (v.size() != 2 && v.size() != 3)) Fail(s, v, problem);
    Vec3 out{ReadFloat(v[0], s), ReadFloat(v[1], s), is_scale ? 1.0f : 0.0f};
    if (v.size() == 3) out.z = ReadFloat(v[2], s);
    return out;
  }

  void ReadChildren(GameObject& parent, const YAML::Node& node, const Scope& s) {
    if (node.IsNull()) return;
    if (!node.IsSequence()) Fail(s, node, "expected a list of objects");
    for (const auto& child : node)
      for (auto& built : BuildEntries(child, s)) parent.AdoptChild(std::move(built));
  }

  void ReadComponents(GameObject& obj, const YAML::Node& node, const Scope& s, bool overriding) {
    if (node.IsNull()) return;
    if (!node.IsSequence()) Fail(s, node, "expected a list of components");
    for (const auto& entry : node) ReadComponent(obj, entry, s, overriding);
  }

  // Creates the component (or, overriding, takes the object's first one of that type) and queues its fields.
  void ReadComponent(GameObject& obj, const YAML::Node& node, const Scope& s, bool overriding) {
    if (!node.IsMap()) Fail(s, node, "a component is a map of type and its fields");
    YAML::Node type_node;
    // A separate pass finds the type first, because it may stand after the fields that depend on
    // it. reset rebinds the local node and leaves the document as it is.
    for (auto it = node.begin(); it != node.end(); ++it)
      if (it->first.IsScalar() && it->first.Scalar() == "type") type_node.reset(it->second);
    if (!type_node) Fail(s, node, "a component needs a type");
    std::string type = ReadText(type_node, s);
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) Fail(s, type_node, "unknown component type '" + type + "'");

    Component* component = nullptr;
    // An override changes the first component of the type. If the object has none, the code below
    // creates one, so an override can also add components.
    if (overriding)
      for (const auto& c : obj.components())
        if (const TypeInfo* t = TypeRegistry::Of(*c); t && t->name == type) {
          component = c.get();
          break;
        }
    if (!component) {
      // A registered type without a create function can still be overridden where it exists, but
      // not placed from a file.
      if (!info->create) Fail(s, type_node, "component type '" + type + "' cannot be placed on its own");
      component = obj.Attach(info->create());
    }

    std::set<std::string> seen;
    for (auto it = node.begin(); it != node.end(); ++it) {
      std::string key = ReadText(it->first, s);
      if (key == "type") continue;
      if (!seen.insert(key).second) Fail(s, it->first, "key '" + key + "' given twice");
      auto field = info->fields.find(key);
      // Registered fields are looked up first, so a type with its own field `enabled` receives the
      // value there. Otherwise `enabled` is applied at once, not queued.
      if (field != info->fields.end())
        QueueField(component, &field->second, type, it->second, s);
      else if (key == "enabled")
        component->SetEnabled(ReadBool(it->second, s));
      else
        Fail(s, it->first, UnknownFieldMessage(*info, key));
    }
  }

  // Keeps one pending read per component and field. A later value takes over the earlier slot and
  // thereby its place in the reading order.
  void QueueField(Component* c, const FieldInfo* f, const std::string& type, const YAML::Node& value,
                  const Scope& s) {
    auto key = std::make_pair(c, f->name);
    auto it = pending_index_.find(key);
    if (it != pending_index_.end()) {
      pending_[it->second].value.reset(value);  // rebinds; operator= would overwrite the prefab's document
      // The scope must change with the value: a relative reference written in a scene's override
      // starts from the scene's roots, not from the prefab's root.
      pending_[it->second].scope = &s;
      return;
    }
    // An index, not a pointer, because pending_ reallocates as it grows.
    pending_index_.emplace(key, pending_.size());
    pending_.push_back({c, f, type, value, &s});
  }

  std::unique_ptr<GameObject> NewObject(const std::string& name, const YAML::Node& where, const Scope& s) {
    // Counts the objects of the whole build, those from prefabs included: number 50000 is
    // accepted, the next one fails.
    if (++objects_ > kMaxObjects)
      Fail(s, where, "more than " + std::to_string(kMaxObjects) + " objects in one scene");
    return std::make_unique<GameObject>(name);
  }

  Scope& NewScope(const std::string& file, const std::string& prefab) {
    scopes_.push_back(Scope{file, prefab, nullptr});
    return scopes_.back();
  }

  // ---- fields and references ----

  void ReadFields() {
    for (auto& p : pending_) {
      LoadContext& ctx = ContextFor(p.scope);
      // Guard sits inside the try, so a yaml-cpp error is a LoadError by the time it reaches the
      // catch. The new error keeps file and line and adds the field and type to the problem.
      try {
        Guard(*p.scope, [&] { p.field->read(*p.component, p.value, ctx); });
      } catch (const LoadError& e) {
        throw LoadError(e.file(), e.line(),
                        "field '" + p.field->name + "' of " + p.type + ": " + e.problem());
      }
    }
  }

  void ResolveReferences() {
    // Runs once all fields are read, context by context, so each failure is reported against the
    // file its reference was written in.
    for (size_t i = 0; i < contexts_.size(); ++i)
      Guard(*context_scopes_[i], [&] { contexts_[i]->RunDeferred(); });
  }

  // Contexts follow the order of the reads, one per run of reads from the same file, so that references
  // are bound in the order their fields were read.
  LoadContext& ContextFor(const Scope* s) {
    // Scopes are compared by address. Reads from scopes A, A, B, A make three contexts, and two
    // instances of one prefab do not share one.
    if (contexts_.empty() || context_scopes_.back() != s) {
      auto ctx = std::make_unique<LoadContext>();
      ctx->file = s->file;
      LoadContext* raw = ctx.get();
      // The captured pointers stay valid: the context is on the heap, so growth of contexts_ does
      // not move it, and the scope lives in the deque. The lambda must not outlive this build.
      ctx->resolve = [this, s, raw](const std::string& path, const YAML::Node& where) {
        return Resolve(*s, path, where, *raw);
      };
      contexts_.push_back(std::move(ctx));
      context_scopes_.push_back(s);
    }
    return *contexts_.back();
  }

  // "/Root/Child" starts at the scene's roots from any file. "." is the prefab instance's root.
  // Other paths start below that root in a prefab, and at the scene's roots in a scene file.
  GameObject* Resolve(const Scope& s, const std::string& path, const YAML::Node& where, LoadContext& ctx) {
    if (path.empty()) ctx.Fail(where, "empty object reference");
    GameObject* found = nullptr;
    if (path[0] == '/') {
      found = scene_->Find(path.substr(1));
    } else if (path == ".") {
      if (!s.root) ctx.Fail(where, "'.' names the root of a prefab; in a scene file write the object's path");
      found = s.root;
    } else {
      found = s.root ? s.root->Find(path) : scene_->Find(path);
    }
    if (!found) {
      // Names the place that was searched. An absolute path gets no addition, as it already tells
      // where it starts.
      std::string from = path[0] == '/' ? ""
                         : s.root       ? " inside prefab " + s.prefab
                                        : " among the scene's objects";
      ctx.Fail(where, "dangling reference '" + path + "': no such object" + from);
    }
    return found;
  }

  std::string data_dir_;
  std::unique_ptr<Scene> scene_;
  std::deque<Scope> scopes_;  // deque: pending fields and contexts point into it
  std::vector<std::string> chain_;
  std::vector<YAML::Node> building_;  // the objects being built, root first
  std::vector<Words> words_;          // the `each` entries being placed, innermost last
  std::map<std::string, YAML::Node> prefab_docs_;
  std::vector<PendingField> pending_;
  // Position in pending_ of each component's queued field, by field name.
  std::map<std::pair<Component*, std::string>, size_t> pending_index_;
  std::vector<std::unique_ptr<LoadContext>> contexts_;
  // Runs parallel to contexts_: the entry at the same index is that context's scope.
  std::vector<const Scope*> context_scopes_;
  size_t objects_ = 0;
};

}  // namespace

// Each build copies the directory when it is constructed, so a change affects later loads only.
void SceneLoader::SetDataDir(const std::string& dir) {
  g_data_dir = dir;
}

std::string SceneLoader::DataDir() {
  return g_data_dir.empty() ? DataFolder::Path() : g_data_dir;
}

std::string SceneLoader::ScenePath(const std::string& name_or_path) {
  if (EndsWith(name_or_path, ".yaml")) return name_or_path;
  return DataDir() + "/scenes/" + name_or_path + ".yaml";
}

YAML::Node SceneLoader::ParseYaml(const std::string& text, const std::string& file) {
  // our files' plain YAML is read fast; whatever else (and every error) yaml-cpp reads and reports
  if (std::optional<YAML::Node> doc = YamlReader::Read(text)) return *doc;
  try {
    return YAML::Load(text);
  } catch (const YAML::DeepRecursion& e) {
    throw LoadError(file, LineOf(e.mark),
                    "YAML nested deeper than the parser allows (" + std::to_string(e.depth()) + " levels)");
  } catch (const YAML::Exception& e) {
    throw LoadError(file, LineOf(e.mark), "malformed YAML: " + e.msg);
  }
}

std::unique_ptr<Scene> SceneLoader::Load(const std::string& name_or_path) {
  bool is_path = EndsWith(name_or_path, ".yaml");
  // For a path the scene name is left empty, and LoadFile then takes it from the file:
  // "levels/cave.yaml" gives "cave".
  return LoadFile(ScenePath(name_or_path), is_path ? std::string() : name_or_path);
}

std::unique_ptr<Scene> SceneLoader::LoadFile(const std::string& path, const std::string& scene_name) {
  std::string text;
  if (!ReadWholeFile(path, text)) throw LoadError(path, 0, "no such scene file");
  std::string name = scene_name.empty() ? std::filesystem::path(path).stem().string() : scene_name;
  return LoadText(text, path, name);
}

std::unique_ptr<Scene> SceneLoader::LoadText(const std::string& text, const std::string& file,
                                             const std::string& scene_name) {
  YAML::Node doc = ParseOnce(text, file);
  SceneBuild build(DataDir(), scene_name);
  std::unique_ptr<Scene> scene = build.Run(doc, file);
  scene->SetPath(file);
  return scene;
}

// The next load parses its files again, even with unchanged text. Nodes share ownership of their
// data, so documents still in use stay valid.
void SceneLoader::ForgetParsedFiles() {
  Parsed().clear();
}

// Wraps Load for the scene manager, so it takes scene names and .yaml paths alike.
SceneManager::Builder SceneLoader::Builder() {
  return [](const std::string& name) { return Load(name); };
}

}  // namespace mw
