#pragma once
// The texture offsets of shared materials. A material is known by the art it shows (a sprite name), so
// every sprite showing that art shares one offset, and the offset outlives the scene that set it.
#include <string>

#include "platform/core/Math.h"

class SharedMaterial {
 public:
  // Offset of the main texture of `material`; (0, 0) until one is set.
  static mw::Vec2 MainTextureOffset(const std::string& material);
  // Sets the offset of the main texture of `material` for every sprite that shows it.
  static void SetMainTextureOffset(const std::string& material, mw::Vec2 offset);
  // Forgets every offset (tests).
  static void ResetAll();
};
