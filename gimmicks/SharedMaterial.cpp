/*
 * Keeps one map for the whole process, from art name to texture offset.
 */
#include "gimmicks/SharedMaterial.h"

#include <map>

namespace {
// Built on the first call, so static initializers elsewhere can use it.
std::map<std::string, mw::Vec2>& Offsets() {
  static std::map<std::string, mw::Vec2> offsets;
  return offsets;
}
}  // namespace

// Looks up with find, because operator[] would add an entry for each unknown name.
mw::Vec2 SharedMaterial::MainTextureOffset(const std::string& material) {
  auto it = Offsets().find(material);
  return it == Offsets().end() ? mw::Vec2{} : it->second;
}

void SharedMaterial::SetMainTextureOffset(const std::string& material, mw::Vec2 offset) {
  Offsets()[material] = offset;
}

void SharedMaterial::ResetAll() {
  Offsets().clear();
}
