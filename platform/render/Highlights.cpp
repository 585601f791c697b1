/*
 * Keeps one program-wide list of markers and a counter that rises only when Set brings a different
 * list, so a caller can compare numbers instead of lists.
 */
#include "platform/render/Highlights.h"

namespace mw {
namespace {
std::vector<Highlight> current;
uint64_t generation = 0;

// Compares exactly and in order: the same marks rearranged count as a change.
bool Same(const std::vector<Highlight>& a, const std::vector<Highlight>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].area.x != b[i].area.x || a[i].area.y != b[i].area.y || a[i].area.w != b[i].area.w ||
        a[i].area.h != b[i].area.h || a[i].strength != b[i].strength)
      return false;
  return true;
}
}  // namespace

void Highlights::Set(std::vector<Highlight> marks) {
  if (Same(marks, current)) return;
  current = std::move(marks);
  ++generation;
}

const std::vector<Highlight>& Highlights::Current() {
  return current;
}

uint64_t Highlights::Generation() {
  return generation;
}

}  // namespace mw
