#pragma once
// The size an SVG file gives itself, read from the root element's width and height (falling back to
// its viewBox) without rasterising it: what the SVG loader would make of the file at its own size.
#include <optional>
#include <string>
#include <utility>

namespace mw {

class SvgSize {
 public:
  // Width and height in pixels from the text of an SVG document; none when the root element does not
  // say (no size and no viewBox, or units that depend on the drawing, such as percentages).
  static std::optional<std::pair<float, float>> FromText(const std::string& text);
  // The same for the file at `path` (only its start is read); none when it cannot be read either.
  static std::optional<std::pair<float, float>> FromFile(const std::string& path);
};

}  // namespace mw
