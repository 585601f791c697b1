// morwick-scenelint: loads scene files exactly as the game does and prints every problem as
// "file:line: problem"; also lists the sprites they name that have no art under data/art/, the tap
// areas that lie off their pictures and the clue marks that are not on a close-up. Exit code 1 when a
// scene does not load, has a tap area off its picture or a clue mark off the close-ups (or, when asked,
// when art is missing).
#include <yaml-cpp/yaml.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/AppTypes.h"
#include "platform/core/LoadError.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/widgets/Sprite.h"
#include "tools/scenelint/ClueMarkCheck.h"
#include "tools/scenelint/TapAreaCheck.h"
#include "tools/scenelint/VeilCheck.h"

namespace fs = std::filesystem;

namespace {

// Aliases can make a tiny file into a huge tree, or a tree that contains itself; the loader refuses
// those, the scan just stops.
constexpr size_t kMaxScannedNodes = 1'000'000;
constexpr int kMaxScanDepth = 200;

// A prefab name the loader accepts: a relative file name without "." or ".." parts.
bool PlainName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Reads the sprite names straight from the YAML, so the check needs no renderer: every `sprite_name`
// in the file (components and overrides alike) and every picture of a sprite switcher; through
// `prefab:`, the prefabs it places; and the data tables it names (items/*.yaml, text/*.yaml: the
// items' pictures and the portraits).
class ArtCheck {
 public:
  explicit ArtCheck(std::string data_dir) : data_(std::move(data_dir)) {}

  void ScanFile(const std::string& file) {
    if (!scanned_.insert(file).second) return;
    YAML::Node doc;
    try {
      doc = YAML::LoadFile(file);
    } catch (const YAML::Exception&) {
      return;  // the loader has reported it
    }
    nodes_ = 0;
    // Story and item tables name their pictures as `sprite` (portraits) or `sprite_name` (items).
    in_table_ = file.find("/text/") != std::string::npos || file.find("/items/") != std::string::npos;
    Walk(doc, file, 0);
  }

  // Scans the prefabs met so far, and the ones they place in turn.
  void ScanPending() {
    while (!pending_.empty()) {
      std::string next = pending_.back();
      pending_.pop_back();
      ScanFile(next);
    }
  }

  // The pictures of the loaded scene: the names that a prefab placed with `each` wrote with
  // {placeholders} are only known once the objects are built. Names reported already are not repeated.
  void CheckBuilt(const mw::Scene& scene, const std::string& file) {
    std::vector<const mw::GameObject*> open;
    for (const auto& root : scene.roots()) open.push_back(root.get());
    while (!open.empty()) {
      const mw::GameObject* o = open.back();
      open.pop_back();
      for (const auto& child : o->children()) open.push_back(child.get());
      const auto* sprite = o->GetComponent<mw::Sprite>();
      if (!sprite || sprite->sprite_name.empty() || reported_.count(sprite->sprite_name)) continue;
      std::error_code ec;
      if (fs::is_regular_file(data_ + "/art/" + sprite->sprite_name + ".svg", ec)) continue;
      reported_.insert(sprite->sprite_name);
      std::cout << file << ": sprite '" << sprite->sprite_name << "' of " << o->name << " has no art\n";
      ++missing_;
    }
  }

  int missing() const { return missing_; }

 private:
  // The iterators of yaml-cpp hand out temporaries: every node below is held by value.
  void Walk(const YAML::Node& n, const std::string& file, int depth) {
    if (++nodes_ > kMaxScannedNodes || depth > kMaxScanDepth) return;
    if (n.IsSequence()) {
      for (YAML::const_iterator it = n.begin(); it != n.end(); ++it) {
        YAML::Node item = *it;
        Walk(item, file, depth + 1);
      }
    } else if (n.IsMap()) {
      for (YAML::const_iterator it = n.begin(); it != n.end(); ++it) {
        YAML::Node key = it->first;
        YAML::Node value = it->second;
        if (key.IsScalar() && value.IsScalar()) {
          const std::string& k = key.Scalar();
          const std::string& v = value.Scalar();
          if (k == "sprite_name" || (k == "sprite" && in_table_))
            CheckArt(value, file);
          else if (k == "prefab" && PlainName(v))
            ScanLater(data_ + "/prefabs/" + v + ".yaml");
          else if (PlainName(v) && v.size() > 5 && v.compare(v.size() - 5, 5, ".yaml") == 0 &&
                   (v.rfind("items/", 0) == 0 || v.rfind("text/", 0) == 0))
            ScanLater(data_ + "/" + v);
        } else if (key.IsScalar() && value.IsSequence() &&
                   (key.Scalar() == "sprites" || key.Scalar() == "stage_text")) {
          if (key.Scalar() == "stage_text") {
            for (YAML::const_iterator t = value.begin(); t != value.end(); ++t) {
              YAML::Node name = *t;
              if (name.IsScalar() && PlainName(name.Scalar())) ScanLater(data_ + "/" + name.Scalar());
            }
            continue;
          }
          // a sprite switcher's pictures
          for (YAML::const_iterator s = value.begin(); s != value.end(); ++s) {
            YAML::Node sprite = *s;
            if (sprite.IsScalar()) CheckArt(sprite, file);
          }
        }
        Walk(value, file, depth + 1);
      }
    }
  }

  void ScanLater(const std::string& prefab_file) {
    std::error_code ec;
    if (fs::is_regular_file(prefab_file, ec) && !scanned_.count(prefab_file)) pending_.push_back(prefab_file);
  }

  void CheckArt(const YAML::Node& value, const std::string& file) {
    const std::string& name = value.Scalar();
    if (name.empty()) return;
    if (name.find('{') != std::string::npos) return;  // written out per placed entry: see CheckBuilt
    std::string art = data_ + "/art/" + name + ".svg";
    std::error_code ec;
    if (fs::is_regular_file(art, ec)) return;
    reported_.insert(name);
    int line = value.Mark().is_null() ? 0 : value.Mark().line + 1;
    std::cout << file << ":" << line << ": sprite '" << name << "' has no art (" << art << ")\n";
    ++missing_;
  }

  std::string data_;
  std::set<std::string> reported_;  // missing art already reported, by name
  std::set<std::string> scanned_;
  std::vector<std::string> pending_;
  size_t nodes_ = 0;
  bool in_table_ = false;
  int missing_ = 0;
};

std::vector<std::string> AllScenes(const std::string& data_dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(data_dir + "/scenes", ec))
    if (e.is_regular_file() && e.path().extension() == ".yaml") out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks Morwick's scene files: every one must load; sprites should have art."};
  std::string data_dir = MW_DATA_DIR;
  std::vector<std::string> files;
  bool art_is_error = false;
  app.add_option("--data", data_dir, "Data folder holding scenes/, prefabs/ and art/")->capture_default_str();
  app.add_flag("--missing-art-is-error", art_is_error, "Exit 1 when a sprite has no art as well");
  app.add_option("files", files, "Scene files to check (default: every scenes/*.yaml of the data folder)");
  CLI11_PARSE(app, argc, argv);

  RegisterGameTypes();
  mw::SceneLoader::SetDataDir(data_dir);
  if (files.empty()) files = AllScenes(data_dir);

  int errors = 0, tap_faults = 0;
  ArtCheck art(data_dir);
  TapAreaCheck taps(data_dir + "/art");
  for (const auto& file : files) {
    try {
      std::unique_ptr<mw::Scene> scene = mw::SceneLoader::LoadFile(file);
      art.CheckBuilt(*scene, file);
      if (int n = taps.Check(*scene, file)) {
        tap_faults += n;
        ++errors;
      }
      if (ClueMarkCheck::Check(*scene, file)) ++errors;
      if (VeilCheck::Check(*scene, file)) ++errors;
    } catch (const mw::LoadError& e) {
      std::cout << e.what() << "\n";
      ++errors;
    } catch (const std::exception& e) {
      std::cout << file << ": " << e.what() << "\n";
      ++errors;
    }
    art.ScanFile(file);
    art.ScanPending();
  }

  std::cerr << files.size() << " scene file(s): " << errors << " with errors, " << tap_faults
            << " tap area(s) off their picture, " << art.missing() << " sprite(s) without art\n";
  return errors > 0 || (art_is_error && art.missing() > 0) ? 1 : 0;
}
