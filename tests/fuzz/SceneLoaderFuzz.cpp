// Scene files from arbitrary bytes: every input builds a scene or fails with a LoadError that names a file
// the loader read, never anything else. Prefabs come from the test data folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/LoadError.h"
#include "platform/core/SceneLoader.h"
#include "platform/widgets/PlatformTypes.h"

namespace {
const std::string kData = std::string(MW_SOURCE_DIR) + "/tests/data";

void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    mw::RegisterPlatformTypes();
    mw::SceneLoader::SetDataDir(kData);
    return true;
  }();
  Check(ready);
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    auto scene = mw::SceneLoader::LoadText(text, "fuzz.yaml", "Fuzz");
    Check(scene && !scene->live() && scene->name() == "Fuzz");
  } catch (const mw::LoadError& e) {
    Check(e.line() >= 0);
    Check(e.file() == "fuzz.yaml" || e.file().rfind(kData + "/prefabs/", 0) == 0);
  }
  // The loader keeps parsed documents for the run, and yaml-cpp lets a cached prefab document take over
  // the memory of every document its nodes were mixed with: each input must start from nothing.
  mw::SceneLoader::ForgetParsedFiles();
  return 0;
}
