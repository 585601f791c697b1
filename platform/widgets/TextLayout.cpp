#include "platform/widgets/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace mw {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

struct Char {
  char32_t cp;
  Color color;
};

int HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
  return -1;
}

// "[rrggbb]" starting at i: the colour, keeping the alpha of the text outside any code.
bool ColourTag(const std::u32string& s, size_t i, float alpha, Color& out) {
  if (i + 7 >= s.size() || s[i + 7] != ']') return false;
  int v[6];
  for (int k = 0; k < 6; ++k)
    if ((v[k] = HexValue(s[i + 1 + k])) < 0) return false;
  out = {(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, alpha};
  return true;
}

// Displayed characters with their colours; the colour stack never runs below the base colour.
std::vector<Char> Apply(std::string_view text, Color base) {
  std::u32string s = TextLayout::DecodeUtf8(text);
  std::vector<Char> out;
  out.reserve(s.size());
  std::vector<Color> stack;
  Color cur = base;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '[') {
      Color c;
      if (ColourTag(s, i, base.a, c)) {
        stack.push_back(cur);
        cur = c;
        i += 8;
        continue;
      }
      if (i + 2 < s.size() && s[i + 1] == '-' && s[i + 2] == ']') {
        if (!stack.empty()) {
          cur = stack.back();
          stack.pop_back();
        }
        i += 3;
        continue;
      }
    }
    out.push_back({s[i], cur});
    ++i;
  }
  return out;
}

bool IsSpace(char32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Characters that must not start a line: closing brackets and quotes, sentence marks, the long-vowel
// and iteration marks and the small kana, in their full- and half-width forms. Only the breaks that
// Japanese text allows between characters ask this; a space still breaks where it stands.
// Katakana, with the long-vowel mark: a run of them is one word (a loanword), never broken.
bool IsKatakana(char32_t cp) {
  return (cp >= 0x30A1 && cp <= 0x30FA) || cp == 0x30FC || (cp >= 0xFF66 && cp <= 0xFF9D);
}

// Hiragana, with the iteration marks and the long-vowel mark that may follow them in a word.
bool IsHiragana(char32_t cp) {
  return (cp >= 0x3041 && cp <= 0x3096) || cp == 0x309D || cp == 0x309E || cp == 0x30FC;
}

bool IsKanji(char32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         cp == 0x3005 || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// How well a line reads that ends between these two characters of Japanese text: 3 after a sentence or
// clause mark or before an opening bracket; 2 where one script gives way to another, or after "を"
// (always a particle of its own); 1 between a kanji and the hiragana after it (often a word's ending);
// 0 inside a run of hiragana (a word, or a word and its particle).
int BreakRank(char32_t prev, char32_t cp) {
  static constexpr std::u32string_view kOpening = U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\uFF08";
  if (TextLayout::EndsClause(std::u32string_view(&prev, 1)) || kOpening.find(cp) != std::u32string_view::npos)
    return 3;
  if (!IsHiragana(cp) || prev == U'\u3092') return 2;
  if (IsHiragana(prev)) return 0;
  return IsKanji(prev) ? 1 : 2;
}

bool NoBreakBefore(char32_t cp) {
  static constexpr std::u32string_view kClosing =
      U")]},.:;!?\u2019\u201D\u2026\u2025\u203C\u2047\u2048\u2049"
      U"\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301F"
      U"\u3005\u303B\u309D\u309E\u30FD\u30FE\u30FB\u30FC\u301C\u30A0"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
      U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
      U"\uFF09\uFF3D\uFF5D\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF5E\uFF60"
      U"\uFF61\uFF63\uFF64\uFF65\uFF70\uFF9E\uFF9F";
  if (cp >= 0x31F0 && cp <= 0x31FF) return true;  // small katakana for Ainu
  if (cp >= 0xFF67 && cp <= 0xFF6F) return true;  // half-width small kana
  return kClosing.find(cp) != std::u32string_view::npos;
}

// Characters that must not end a line: opening brackets and quotes.
bool NoBreakAfter(char32_t cp) {
  static constexpr std::u32string_view kOpening =
      U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D"
      U"\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
  return kOpening.find(cp) != std::u32string_view::npos;
}

float SafeAdvance(const TextLayout::AdvanceFn& advance, char32_t cp) {
  if (cp < 0x20 && cp != '\t') return 0;  // control characters take no room
  float a = advance ? advance(cp == '\t' ? U' ' : cp) : 0;
  return std::isfinite(a) && a > 0 ? a : 0;
}
}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0, n = s.size();
  auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
      cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
      cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      len = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) len = 0;  // overlong or a surrogate
    } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      cp = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) len = 0;
    } else {
      len = 0;
    }
    if (len == 0) {
      out.push_back(kReplacement);
      ++i;
    } else {
      out.push_back(cp);
      i += len;
    }
  }
  return out;
}

std::string TextLayout::ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t cp : DecodeUtf8(s)) AppendUtf8(out, cp);
  return out;
}

void TextLayout::AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool TextLayout::IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

bool TextLayout::EndsClause(std::u32string_view text) {
  static constexpr std::u32string_view kMarks = U".,!?;:\u2014\u2026\u3001\u3002\uFF01\uFF1F\uFF0C\uFF0E";
  static constexpr std::u32string_view kClosingQuotes = U"\"')\u2019\u201D";
  static constexpr std::u32string_view kJapaneseClosing = U"\u300D\u300F\uFF09";
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && kJapaneseClosing.find(text.back()) != std::u32string_view::npos) return true;
  while (!text.empty() && kClosingQuotes.find(text.back()) != std::u32string_view::npos)
    text.remove_suffix(1);
  return !text.empty() && kMarks.find(text.back()) != std::u32string_view::npos;
}

std::vector<TextRun> TextLayout::Parse(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  for (const Char& c : Apply(text, base)) {
    if (runs.empty() || !(runs.back().color == c.color)) runs.push_back({{}, c.color});
    runs.back().text.push_back(c.cp);
  }
  return runs;
}

std::string TextLayout::StripMarkup(std::string_view text) {
  std::string out;
  for (const Char& c : Apply(text, Color{})) AppendUtf8(out, c.cp);
  return out;
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextLayoutOptions& opt,
                                    const AdvanceFn& advance) {
  TextLayoutResult full = LayoutOnce(text, opt, advance, nullptr);
  if (!opt.balance || opt.max_width <= 0) return full;
  const size_t feeds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  if (full.lines.size() <= feeds + 1) return full;  // nothing wrapped
  // Each written line that wraps gets the narrowest wrap width that keeps its number of lines: its
  // lines come out even, so no word is left alone on its last line when the words before it can
  // share theirs, whatever the other lines of the text are like.
  TextLayoutOptions o = opt;
  if (o.align_width <= 0) o.align_width = full.width;
  std::vector<float> widths;
  for (size_t at = 0;;) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view paragraph = text.substr(at, end - at);
    TextLayoutOptions one = opt;
    const size_t count = LayoutOnce(paragraph, one, advance, nullptr).lines.size();
    float lo = opt.max_width * 0.5f, hi = opt.max_width;
    for (int step = 0; count > 1 && step < 12 && hi - lo > 1; ++step) {
      one.max_width = (lo + hi) / 2;
      if (LayoutOnce(paragraph, one, advance, nullptr).lines.size() == count)
        hi = one.max_width;
      else
        lo = one.max_width;
    }
    widths.push_back(hi);
    if (end >= text.size()) break;
    at = end + 1;
  }
  return LayoutOnce(text, o, advance, &widths);
}

TextLayoutResult TextLayout::LayoutOnce(std::string_view text, const TextLayoutOptions& opt,
                                        const AdvanceFn& advance, const std::vector<float>* widths) {
  TextLayoutResult r;
  std::vector<Char> chars = Apply(text, opt.color);
  r.glyphs.reserve(chars.size());
  const bool wrap = opt.max_width > 0;
  const float sx = std::isfinite(opt.spacing_x) ? opt.spacing_x : 0;

  int line = 0;
  size_t line_start = 0;  // first glyph of the current line
  // Where a new line may start on the current line, in order: the glyph, and how well a line ending
  // there reads (BreakRank; a space ranks 3).
  struct Break {
    size_t at;
    int rank;
  };
  std::vector<Break> breaks;
  float pen = 0;
  auto new_line_at = [&](size_t first) {
    // glyphs from `first` on move to a fresh line, keeping their spacing
    float shift = first < r.glyphs.size() ? r.glyphs[first].x : pen;
    ++line;
    for (size_t k = first; k < r.glyphs.size(); ++k) {
      r.glyphs[k].x -= shift;
      r.glyphs[k].line = line;
    }
    pen -= shift;
    line_start = first;
    // the breaks inside the glyphs that moved down stay theirs
    std::erase_if(breaks, [&](const Break& b) { return b.at <= first; });
  };
  auto add_break = [&](size_t at, int rank) {
    if (!breaks.empty() && breaks.back().at == at)
      breaks.back().rank = std::max(breaks.back().rank, rank);
    else
      breaks.push_back({at, rank});
  };
  // The break a line that overflows takes: of those that leave the line two fifths full, the last of
  // the best rank; the last break when none does; `here` (a cut) when there is none.
  auto chosen_break = [&](size_t here, float width) {
    if (breaks.empty()) return here;
    const Break* best = &breaks.back();
    for (auto b = breaks.rbegin(); b != breaks.rend() && best->rank < 3; ++b) {
      if ((b->at < r.glyphs.size() ? r.glyphs[b->at].x : pen) < width * 0.4f) break;
      if (b->rank > best->rank) best = &*b;
    }
    return best->at;
  };

  size_t paragraph = 0;
  float wrap_width = widths && !widths->empty() ? widths->front() : opt.max_width;
  int index = 0;
  for (size_t i = 0; i < chars.size(); ++i, ++index) {
    char32_t cp = chars[i].cp;
    if (cp == '\n') {
      new_line_at(r.glyphs.size());
      pen = 0;
      ++paragraph;
      if (widths && paragraph < widths->size()) wrap_width = (*widths)[paragraph];
      continue;
    }
    float adv = SafeAdvance(advance, cp);
    bool space = IsSpace(cp);
    bool wide = IsWide(cp);
    size_t here = r.glyphs.size();
    if (here > line_start) {
      // CJK text breaks between any two characters, except before closing and after opening marks
      char32_t prev = r.glyphs[here - 1].codepoint;
      if ((wide || IsWide(prev)) && !IsSpace(prev) && !NoBreakBefore(cp) && !NoBreakAfter(prev) &&
          !(IsKatakana(cp) && IsKatakana(prev)))
        add_break(here, BreakRank(prev, cp));
    }
    if (wrap && !space && adv > 0 && here > line_start && pen + adv > wrap_width + 0.01f) {
      // the word since the break moves down whole; a word wider than a line is cut here
      new_line_at(chosen_break(here, wrap_width));
    }
    r.glyphs.push_back({cp, pen, 0, adv, chars[i].color, index, line});
    pen += adv + sx;
    if (space) add_break(r.glyphs.size(), 3);
  }
  r.char_count = index;

  // lines: extents without trailing spaces, then alignment
  r.lines.resize(line + 1);
  for (size_t k = 0; k < r.glyphs.size(); ++k) {
    LayoutLine& l = r.lines[r.glyphs[k].line];
    if (l.glyph_count == 0) l.first_glyph = int(k);
    ++l.glyph_count;
    if (!IsSpace(r.glyphs[k].codepoint)) l.width = std::max(l.width, r.glyphs[k].x + r.glyphs[k].advance);
  }
  const float lh = std::isfinite(opt.line_height) && opt.line_height > 0 ? opt.line_height : 0;
  const float sy = std::isfinite(opt.spacing_y) ? opt.spacing_y : 0;
  for (size_t k = 0; k < r.lines.size(); ++k) {
    r.lines[k].y = float(k) * (lh + sy);
    r.width = std::max(r.width, r.lines[k].width);
  }
  r.height = float(r.lines.size()) * lh + float(r.lines.size() - 1) * sy;
  float aw = opt.align_width > 0 ? opt.align_width : r.width;
  float align = std::isfinite(opt.align) ? std::clamp(opt.align, 0.0f, 1.0f) : 0;
  for (LayoutGlyph& g : r.glyphs) {
    const LayoutLine& l = r.lines[g.line];
    g.x += (aw - l.width) * align;
    g.y = l.y;
  }
  return r;
}

}  // namespace mw
