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

  // The largest width or height a picture may give itself, in pixels, and the largest number in its
  // viewBox: anything past these is no drawing of ours, and the loader would draw it as nothing.
  static constexpr float kMaxSide = 16384;
  static constexpr float kMaxViewBox = 1e6f;
  // Why the root element's size or viewBox is out of range (a width of 99999999, a viewBox of "nan"
  // or of no area); none when it is fine or does not say. Art refused here is drawn as missing.
  static std::optional<std::string> Refusal(const std::string& text);
  // The same for the file at `path`; none when it cannot be read (a missing file is reported as such).
  static std::optional<std::string> RefusalOfFile(const std::string& path);
};

}  // namespace mw
