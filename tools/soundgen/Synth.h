#pragma once
// Renders clip recipes into mono samples. Everything random comes from a generator seeded by the clip's
// name (and its optional seed), so the same recipe always gives the same samples.
#include <string>
#include <vector>

#include "tools/soundgen/ClipRecipe.h"

namespace soundgen {

struct RenderedClip {
  std::string name;
  int rate = 22050;
  bool loop = false;
  std::vector<float> samples;  // -1..1, peak at the recipe's level

  double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// Renders one recipe; throws std::runtime_error "FILE:LINE: ..." when the recipe renders nothing audible.
RenderedClip Render(const ClipRecipe& recipe);

}  // namespace soundgen
