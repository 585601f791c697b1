// Label markup and line breaking on arbitrary bytes: the first byte picks the wrap width, the rest is
// the text. Checks that the layout stays consistent, not just that it returns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/widgets/TextLayout.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  mw::TextLayoutOptions o;
  o.max_width = static_cast<float>(data[0] % 64) * 4;  // 0 (no wrap) .. 252
  o.line_height = 20;
  o.spacing_x = (data[0] & 0x40) ? 1.5f : 0;
  o.align = (data[0] & 0x80) ? 0.5f : 0;
  // widths vary by character so breaks fall in different places
  auto advance = [](char32_t c) { return c == ' ' ? 5.0f : static_cast<float>(4 + c % 13); };
  mw::TextLayoutResult r = mw::TextLayout::Layout(text, o, advance);

  Check(!r.lines.empty());
  size_t glyphs = 0;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    const mw::LayoutLine& l = r.lines[i];
    Check(l.glyph_count == 0 || static_cast<size_t>(l.first_glyph) == glyphs);
    glyphs += static_cast<size_t>(l.glyph_count);
  }
  Check(glyphs == r.glyphs.size());
  int last_index = -1, last_line = 0;
  for (const mw::LayoutGlyph& g : r.glyphs) {
    Check(g.char_index > last_index && g.char_index < r.char_count);
    Check(g.line >= last_line && g.line < static_cast<int>(r.lines.size()));
    last_index = g.char_index;
    last_line = g.line;
  }
  // markup never takes room: the stripped text has as many characters as the layout shows
  std::u32string shown = mw::TextLayout::DecodeUtf8(mw::TextLayout::StripMarkup(text));
  Check(shown.size() == static_cast<size_t>(r.char_count));
  return 0;
}
