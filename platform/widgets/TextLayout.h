#pragma once
// Colour markup and line breaking of label text, with no font or renderer involved: the caller gives
// the advance of each character. "[rrggbb]" starts a colour, "[-]" returns to the one before it; any
// other bracketed text, a "[" without "]" and "[]" are shown as they are written. Bad UTF-8 shows as
// U+FFFD. The whole text is laid out once, so revealing it a character at a time never moves a word.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace mw {

// One stretch of displayed text in one colour.
struct TextRun {
  std::u32string text;
  Color color;
};

struct LayoutGlyph {
  char32_t codepoint = 0;
  float x = 0;        // left edge, from the left of the text box (alignment applied)
  float y = 0;        // top of its line, downwards from the top of the text
  float advance = 0;  // without spacing_x
  Color color;
  int char_index = 0;  // position among the displayed characters, the order of a reveal
  int line = 0;
};

struct LayoutLine {
  float y = 0;      // top, downwards from the top of the text
  float width = 0;  // trailing spaces excluded
  int first_glyph = 0;
  int glyph_count = 0;
};

struct TextLayoutOptions {
  float max_width = 0;    // wrap width; 0 or less never wraps
  float line_height = 0;  // height of one line
  float spacing_x = 0;    // added after every character
  float spacing_y = 0;    // added between lines
  float align = 0;        // 0 left, 0.5 centre, 1 right
  float align_width = 0;  // width the lines are aligned in; 0 or less: the widest line
  Color color;            // colour of text outside any colour code
  bool balance = false;   // wrapped lines are evened out: each written line that wraps is laid out at
                          // the narrowest width that keeps its number of lines
};

struct TextLayoutResult {
  std::vector<LayoutGlyph> glyphs;  // every displayed character except line feeds
  std::vector<LayoutLine> lines;    // at least one, even for an empty text
  int char_count = 0;               // displayed characters, line feeds included
  float width = 0;                  // widest line
  float height = 0;                 // lines * line_height plus the gaps between them
};

class TextLayout {
 public:
  // Advance of one character in the same units as the widths (design pixels).
  using AdvanceFn = std::function<float(char32_t)>;

  // Splits marked-up text into runs of one colour; tags that apply are removed. Never fails.
  static std::vector<TextRun> Parse(std::string_view text, Color base);
  // The text as it is displayed (UTF-8), without its colour codes.
  static std::string StripMarkup(std::string_view text);
  // Lays the whole text out: colours, word wrap on max_width (breaking a word only when it alone is
  // wider than a line; between any two CJK characters, but never before closing marks or small kana,
  // never after opening brackets and never inside a run of katakana; preferring, among the breaks that
  // leave a line two fifths full, one after a sentence or clause mark, then one where the script
  // changes, to one inside a word of hiragana or its ending), line feeds, alignment; with
  // `balance`, wrapped lines are evened out.
  static TextLayoutResult Layout(std::string_view text, const TextLayoutOptions& options,
                                 const AdvanceFn& advance);

  // Decodes UTF-8; each byte of a malformed sequence becomes U+FFFD.
  static std::u32string DecodeUtf8(std::string_view s);
  // Appends one code point as UTF-8 (invalid ones as U+FFFD).
  static void AppendUtf8(std::string& out, char32_t cp);
  // The text with each byte of a malformed sequence replaced by U+FFFD, as the label shows it. Story text
  // goes through this before anything is inserted or counted, so that markup placed between two stray
  // bytes can never join them into a character the reveal did not count.
  static std::string ValidUtf8(std::string_view s);
  // A character of the CJK scripts, which lines may break around without spaces.
  static bool IsWide(char32_t cp);
  // The text ends a sentence or a clause: its last character, trailing spaces and closing quotes or
  // brackets aside, is one of . , ! ? ; : … — or their Japanese forms (。、！？), or it ends with 」』）.
  static bool EndsClause(std::u32string_view text);

 private:
  // One pass of the layout at the options' wrap width, or at `widths`, one for each written line (cut
  // at its line feeds), when given.
  static TextLayoutResult LayoutOnce(std::string_view text, const TextLayoutOptions& options,
                                     const AdvanceFn& advance, const std::vector<float>* widths);
};

}  // namespace mw
