#pragma once
// Soft markers drawn over the finished frame, outside every scene: what the game wants to point at for
// a moment (the tap areas of a view) without adding anything to a scene. The renderer draws each as a
// glowing oval over its area; setting them redraws the frame.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace mw {

struct Highlight {
  Rect area;           // design pixels, top-left origin, y down
  float strength = 1;  // 0 to 1: how bright the marker is
};

class Highlights {
 public:
  // The markers drawn from the next frame on (an empty list removes them). Main thread.
  static void Set(std::vector<Highlight> marks);
  static const std::vector<Highlight>& Current();
  // Changes whenever Set changes what is drawn.
  static uint64_t Generation();
};

}  // namespace mw
