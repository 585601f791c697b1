#pragma once
// The colour of an SVG file that is nothing but one plain rectangle over its whole view (a fade, a
// veil), read from its text without rasterising it: such a picture is drawn as a filled rectangle, and
// rasterising a full-screen one only to find that out costs a dozen milliseconds at first sight.
#include <array>
#include <optional>
#include <string>

namespace mw {

class SvgFill {
 public:
  using Rgba = std::array<unsigned char, 4>;
  // Red, green, blue and alpha (0..255) when the document is exactly one <rect> over the root's whole
  // viewBox (or width and height), with no corner radius, stroke, transform or style, filled with a
  // #rgb / #rrggbb colour (black when not given) at its opacity and fill-opacity; none otherwise.
  static std::optional<Rgba> FromText(const std::string& text);
  // The same for the file at `path` (files over a few kilobytes are not read: they are no plain fill).
  static std::optional<Rgba> FromFile(const std::string& path);
};

}  // namespace mw
