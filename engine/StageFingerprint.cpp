/*
 * Hashes everything a stage is built from into 16 hex digits. Of starts at the scene file, follows
 * the names NamedFiles finds in each file's plain text, and mixes the bytes in the order visited.
 * Results stay in Known() until Forget, so an edit to a data file goes unnoticed before that.
 * HexDigest uses the same hash on a single string but without Mix's part ending, so the two give
 * different values for the same bytes.
 */
#include "engine/StageFingerprint.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "engine/StageList.h"
#include "platform/core/SceneLoader.h"

extern const char* const kStageScriptDigest;  // made by the build (script_digest.cmake)

namespace {

std::map<int, std::string>& Known() {
  static std::map<int, std::string> known;
  return known;
}

// FNV-1a, 64 bits: enough to tell two versions of a file apart (nothing here guards against forgery).
constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t& h, const std::string& bytes) {
  // Read as unsigned, so that a byte above 127 is not sign-extended into the upper bits of the
  // hash.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kFnvPrime;
  }
  h ^= 0xff;  // ends every part, so that two parts cannot run into each other
  h *= kFnvPrime;
}

std::string Hex(uint64_t h) {
  // Sixteen digits and the closing zero; the format pads with leading zeros, so the length is
  // fixed.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == '/';
}

// The files a scene or data file names, relative to the data folder: "prefab: NAME" and every word
// ending in ".yaml".
std::vector<std::string> NamedFiles(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = text.find("prefab:"); at != std::string::npos; at = text.find("prefab:", at + 1)) {
    // Skips the 7 characters of "prefab:", then blanks and quotes: prefab: "Door" gives
    // prefabs/Door.yaml.
    size_t b = at + 7;
    while (b < text.size() && (text[b] == ' ' || text[b] == '"' || text[b] == '\'')) ++b;
    size_t e = b;
    while (e < text.size() && NameChar(text[e])) ++e;
    if (e > b) out.push_back("prefabs/" + text.substr(b, e - b) + ".yaml");
  }
  for (size_t at = text.find(".yaml"); at != std::string::npos; at = text.find(".yaml", at + 1)) {
    // Walks back from the dot to the start of the word, so "file: text/a.yaml" gives text/a.yaml.
    // A bare ".yaml" has no name and is left out.
    size_t b = at;
    while (b > 0 && NameChar(text[b - 1])) --b;
    if (b < at) out.push_back(text.substr(b, at + 5 - b));
  }
  return out;
}

}  // namespace

const char* StageFingerprint::ScriptDigest() {
  return kStageScriptDigest;
}

std::string StageFingerprint::Of(int stage_num) {
  auto& known = Known();
  if (auto it = known.find(stage_num); it != known.end()) return it->second;

  uint64_t h = kFnvBasis;
  Mix(h, "stage " + std::to_string(stage_num));
  Mix(h, kStageScriptDigest);
  const std::string scene = StageList::SceneOf(stage_num);
  const std::string data = mw::SceneLoader::DataDir() + "/";
  std::vector<std::string> todo{mw::SceneLoader::ScenePath(scene)};
  std::set<std::string> done;
  while (!todo.empty()) {
    std::string path = todo.back();
    todo.pop_back();
    // Files may name each other or be named twice; each path is hashed once, which also ends the
    // walk on a cycle.
    if (!done.insert(path).second) continue;
    std::string bytes;
    if (!ReadAll(path, bytes)) {
      // Only the part after the last slash is mixed in, so the folder's location does not affect
      // the result.
      Mix(h, "missing " + path.substr(path.rfind('/') + 1));
      continue;
    }
    Mix(h, bytes);
    for (const std::string& name : NamedFiles(bytes)) {
      std::string file = data + name;
      // The text scan can pick up words that are no file; those are passed over here.
      if (std::ifstream(file).good()) todo.push_back(file);
      // Cuts the 5 characters of ".yaml": text/a.yaml leads to text/a.ja.yaml. The test on the
      // name stops a Japanese file from leading to a further .ja file.
      const std::string ja = file.substr(0, file.size() - 5) + ".ja.yaml";
      if (name.find(".ja.yaml") == std::string::npos && std::ifstream(ja).good()) todo.push_back(ja);
    }
  }
  return known[stage_num] = Hex(h);
}

std::string StageFingerprint::HexDigest(const std::string& bytes) {
  uint64_t h = kFnvBasis;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kFnvPrime;
  }
  return Hex(h);
}

void StageFingerprint::Forget() {
  Known().clear();
}
