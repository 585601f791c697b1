// Label markup and line breaking: what is a colour code, what is shown as text, where lines break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/TextLayout.h"

using namespace mw;

namespace {
// Every character 10 pixels wide, lines 20 high: widths are easy to count.
float Ten(char32_t) {
  return 10;
}

TextLayoutOptions Opts(float max_width = 0) {
  TextLayoutOptions o;
  o.max_width = max_width;
  o.line_height = 20;
  return o;
}

std::string Hex(const Color& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f),
                int(c.b * 255 + 0.5f));
  return buf;
}

std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) TextLayout::AppendUtf8(out, c);
  return out;
}

// The runs as "text@rrggbb|..." with the base colour written as white.
std::string Runs(const std::string& markup) {
  std::string out;
  for (const TextRun& r : TextLayout::Parse(markup, Color{1, 1, 1, 1}))
    out += Utf8(r.text) + "@" + Hex(r.color) + "|";
  return out;
}

// The lines as laid out, glyphs joined, lines separated by "/".
std::string Lines(const TextLayoutResult& r) {
  std::string out;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    if (i) out += "/";
    for (int k = 0; k < r.lines[i].glyph_count; ++k)
      TextLayout::AppendUtf8(out, r.glyphs[r.lines[i].first_glyph + k].codepoint);
  }
  return out;
}
}  // namespace

TEST(TextLayoutTest, MarkupBecomesColourRunsAndAnythingElseStaysText) {
  struct Case {
    const char* markup;
    const char* runs;
  } cases[] = {
      {"plain", "plain@ffffff|"},
      {"[ff0000]red[-] back", "red@ff0000| back@ffffff|"},
      {"[ff0000]a[00ff00]b[-]c[-]d",
       "a@ff0000|b@00ff00|c@ff0000|d@ffffff|"},  // nested, [-] returns one level
      {"[FF8000]up[-]", "up@ff8000|"},           // upper-case digits
      {"x[-][-]y", "xy@ffffff|"},                // [-] with nothing open: no-op
      {"[ff0000]open to the end", "open to the end@ff0000|"},
      {"[b]bold[/b]", "[b]bold[/b]@ffffff|"},  // unknown tags are text
      {"[w0.2]slow[/w]", "[w0.2]slow[/w]@ffffff|"},
      {"a [ b", "a [ b@ffffff|"},  // "[" without "]"
      {"tail[", "tail[@ffffff|"},
      {"[ff00", "[ff00@ffffff|"},
      {"[]", "[]@ffffff|"},
      {"[ff00zz]x", "[ff00zz]x@ffffff|"},      // not hex
      {"[ff0000ff]x", "[ff0000ff]x@ffffff|"},  // only six digits make a colour
      {"[[ff0000]]", "[@ffffff|]@ff0000|"},
      {"[-", "[-@ffffff|"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Runs(c.markup), c.runs) << "markup: " << c.markup;
}

TEST(TextLayoutTest, StripMarkupAndBadUtf8) {
  EXPECT_EQ(TextLayout::StripMarkup("[ff0000]Hello[-], [x]world"), "Hello, [x]world");
  EXPECT_EQ(TextLayout::StripMarkup("\xe3\x81\x82[00ff00]\xe3\x81\x84[-]"),
            "\xe3\x81\x82\xe3\x81\x84");  // あい
  // a stray continuation byte, a truncated sequence, an overlong form and a surrogate each show as U+FFFD
  EXPECT_EQ(TextLayout::DecodeUtf8("a\x80"
                                   "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(TextLayout::DecodeUtf8("\xe3\x81"), (std::u32string{0xFFFD, 0xFFFD}));
  EXPECT_EQ(TextLayout::DecodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));
  EXPECT_EQ(TextLayout::DecodeUtf8("\xed\xa0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST(TextLayoutTest, WrapsOnWordsAndCutsOnlyWordsWiderThanALine) {
  struct Case {
    const char* text;
    float max_width;
    const char* lines;
  } cases[] = {
      {"aaa bbb ccc", 0, "aaa bbb ccc"},       // no wrap width: one line
      {"aaa bbb ccc", 65, "aaa /bbb /ccc"},    // the space stays at the end of its line
      {"aaa bbb ccc", 70, "aaa bbb /ccc"},     // "aaa bbb" is exactly 70 wide
      {"[ff0000]aaa[-] bbb", 50, "aaa /bbb"},  // markup takes no room
      {"abcdefghij", 40, "abcd/efgh/ij"},      // one long word is cut
      {"a abcdefgh", 40, "a /abcd/efgh"},      // it moves down first, then is cut
      {"one\ntwo", 0, "one/two"},
      {"one\n\ntwo", 0, "one//two"},
      {"end\n", 0, "end/"},
      {"x", 1, "x"},  // a glyph wider than the line still shows
      {"\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88", 25,
       "\xe3\x81\x82\xe3\x81\x84/\xe3\x81\x86\xe3\x81\x88"},  // CJK breaks anywhere
      {"\xe3\x81\x82\xe3\x81\x84\xe3\x80\x82", 25,
       "\xe3\x81\x82/\xe3\x81\x84\xe3\x80\x82"},  // but not before 。
  };
  for (const Case& c : cases) {
    TextLayoutResult r = TextLayout::Layout(c.text, Opts(c.max_width), Ten);
    EXPECT_EQ(Lines(r), c.lines) << "text: " << c.text << " width " << c.max_width;
    for (const LayoutLine& l : r.lines) {
      if (c.max_width > 10) {
        EXPECT_LE(l.width, c.max_width) << c.text;
      }
    }
  }
}

// Japanese has no spaces: a line may end between any two characters, except that closing marks and
// small kana never start a line and opening brackets never end one. English keeps to its spaces.
// Every character is 10 wide, so a width of 35 holds three.
TEST(TextLayoutTest, LineBreakingRulesOfBothLanguages) {
  struct Case {
    const char* text;
    float max_width;
    const char* lines;
  } cases[] = {
      // English: spaces only, punctuation stays with its word
      {"Hi there, Master!", 95, "Hi there, /Master!"},
      {"Empty?! Not one", 75, "Empty?! /Not one"},
      {"(a cold one)", 55, "(a /cold /one)"},
      // Japanese: any two characters
      {"あいうえお", 35, "あいう/えお"},
      {"漢字かな交じり", 35, "漢字/かな/交じり"},
      // of the breaks that leave a line two fifths full, one after a mark goes first, then one where
      // the script changes or after the particle "を", and only then one inside a word or its ending
      {"あいう、えおかき", 65, "あいう、/えおかき"},
      {"家の中は静か……静かすぎる", 95, "家の中は静か……/静かすぎる"},
      {"ふたの箱をあける", 65, "ふたの箱を/あける"},
      {"あ漢いうえおか", 55, "あ漢いうえ/おか"},
      // closing marks and sentence marks go down with the character before them
      {"あいう。", 35, "あい/う。"},
      {"あいう、え", 35, "あい/う、え"},
      {"あい」う", 25, "あ/い」/う"},
      {"あいう！？", 35, "あい/う！？"},
      {"あいう…", 35, "あい/う…"},
      {"あいう!", 35, "あい/う!"},  // ASCII marks inside Japanese text too
      // small kana and the long-vowel mark never start a line
      {"あいっと", 25, "あ/いっ/と"},
      {"シャツ", 25, "シャ/ツ"},
      {"あいー", 25, "あ/いー"},
      {"ああぁ", 25, "あ/あぁ"},
      // opening brackets stay with the character after them
      {"あい「う」", 35, "あい/「う」"},
      {"あ（い）", 35, "あ/（い）"},
      // a line of nothing but marks that may not break is still cut, never lost
      {"」」」」", 25, "」」/」」"},
      // Latin words inside Japanese stay whole; Japanese breaks around them
      {"あglassesい", 75, "あ/glasses/い"},
      {"はいMaster", 65, "はい/Master"},
      // the ideographic space is a space
      {"あい\u3000うえ", 35, "あい\u3000/うえ"},
      // a katakana word stays whole; the line breaks before and after it
      {"このヒントを", 45, "この/ヒントを"},
      {"ヒントをみる", 35, "ヒント/をみる"},
  };
  for (const Case& c : cases) {
    TextLayoutResult r = TextLayout::Layout(c.text, Opts(c.max_width), Ten);
    EXPECT_EQ(Lines(r), c.lines) << "text: " << c.text << " width " << c.max_width;
  }
}

TEST(TextLayoutTest, BalancedWrapEvensTheLinesAndKeepsTheirCount) {
  struct Case {
    const char* text;
    float max_width;
    const char* plain;     // as wrapped on the full width
    const char* balanced;  // as wrapped with `balance`
  } cases[] = {
      {"aaa bbb ccc d", 115, "aaa bbb ccc /d", "aaa bbb /ccc d"},
      {"one two three four five six seven", 300, "one two three four five six /seven",
       "one two three four /five six seven"},
      {"short", 200, "short", "short"},                     // nothing wrapped: left alone
      {"aa bb\ncc dd", 200, "aa bb/cc dd", "aa bb/cc dd"},  // line feeds are no wraps
      {"あいうえおか", 50, "あいうえお/か", "あいう/えおか"},
      // the breaks that read well win, on the full width and in the even cut: after the particle, not
      // inside the verb
      {"この小さな箱をあずけていったの。", 150, "この小さな箱を/あずけていったの。",
       "この小さな箱を/あずけていったの。"},
      {"この小さな箱をあずけていったの。", 200, "この小さな箱をあずけていったの。",
       "この小さな箱をあずけていったの。"},
      // each written line is evened out on its own, not at the width a wider one beside it needs
      {"aa bb cc dd\nxxxxxxxxx", 100, "aa bb cc /dd/xxxxxxxxx", "aa bb /cc dd/xxxxxxxxx"},
  };
  for (const Case& c : cases) {
    TextLayoutOptions o = Opts(c.max_width);
    EXPECT_EQ(Lines(TextLayout::Layout(c.text, o, Ten)), c.plain) << c.text;
    o.balance = true;
    TextLayoutResult r = TextLayout::Layout(c.text, o, Ten);
    EXPECT_EQ(Lines(r), c.balanced) << c.text;
    EXPECT_LE(r.width, c.max_width) << c.text;
  }
}

TEST(TextLayoutTest, JapaneseRevealNeverMovesAShownCharacter) {
  // Laid out whole, every glyph keeps its place; the prefix a reveal shows is never laid out alone.
  // A prefix ending before a closing mark would keep the character before it on the line above.
  const std::string text = "あいう。えお";
  TextLayoutResult whole = TextLayout::Layout(text, Opts(35), Ten);
  TextLayoutResult prefix = TextLayout::Layout("あいう", Opts(35), Ten);
  EXPECT_EQ(prefix.glyphs[2].line, 0);
  EXPECT_EQ(whole.glyphs[2].line, 1);  // う goes down with 。 from the start
  EXPECT_FLOAT_EQ(whole.glyphs[2].x, 0);
}

TEST(TextLayoutTest, GlyphsCarryPositionColourAndRevealIndex) {
  TextLayoutOptions o = Opts(50);
  o.spacing_y = 4;
  TextLayoutResult r = TextLayout::Layout("[00ff00]ab[-] cd\nef", o, Ten);
  // displayed text "ab cd\nef": the line feed counts as a character of the reveal but has no glyph
  EXPECT_EQ(r.char_count, 8);
  ASSERT_EQ(r.glyphs.size(), 7u);
  std::vector<int> index;
  for (auto& g : r.glyphs) index.push_back(g.char_index);
  EXPECT_EQ(index, (std::vector<int>{0, 1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(Hex(r.glyphs[0].color), "00ff00");
  EXPECT_EQ(Hex(r.glyphs[3].color), "ffffff");
  EXPECT_FLOAT_EQ(r.glyphs[4].x, 40);
  EXPECT_FLOAT_EQ(r.glyphs[5].y, 24);  // second line: line height + spacing
  EXPECT_FLOAT_EQ(r.height, 44);
  EXPECT_FLOAT_EQ(r.width, 50);
}

TEST(TextLayoutTest, LinesAlignInsideTheGivenWidth) {
  TextLayoutOptions o = Opts(0);
  o.align = 0.5f;
  o.align_width = 100;
  TextLayoutResult r = TextLayout::Layout("ab\nabcd", o, Ten);
  EXPECT_FLOAT_EQ(r.glyphs[0].x, 40);  // (100 - 20) / 2
  EXPECT_FLOAT_EQ(r.glyphs[2].x, 30);  // (100 - 40) / 2
  o.align = 1;
  r = TextLayout::Layout("ab", o, Ten);
  EXPECT_FLOAT_EQ(r.glyphs[0].x, 80);
}

TEST(TextLayoutTest, TheWholeTextDecidesTheBreaksNotThePartShownSoFar) {
  // A reveal that laid out only what is shown would keep "bbbbb" on the first line until its last
  // letters appear, then jump it down; laying out the whole text puts it on the second line at once.
  const std::string text = "aaa bbbbb";
  TextLayoutResult prefix = TextLayout::Layout("aaa bb", Opts(70), Ten);
  TextLayoutResult whole = TextLayout::Layout(text, Opts(70), Ten);
  EXPECT_EQ(prefix.glyphs[4].line, 0);
  EXPECT_EQ(whole.glyphs[4].line, 1);
  EXPECT_FLOAT_EQ(whole.glyphs[4].x, 0);
}

TEST(TextLayoutTest, EmptyAndHostileInputLayOutWithoutFailing) {
  TextLayoutResult empty = TextLayout::Layout("", Opts(100), Ten);
  EXPECT_EQ(empty.lines.size(), 1u);
  EXPECT_FLOAT_EQ(empty.height, 20);
  EXPECT_EQ(empty.char_count, 0);
  // metrics that return nonsense and a long run of brackets
  std::string brackets(5000, '[');
  brackets += std::string(5000, ']');
  TextLayoutResult r =
      TextLayout::Layout(brackets, Opts(30), [](char32_t c) { return c == '[' ? -5.0f : NAN; });
  EXPECT_EQ(r.char_count, 10000);
  EXPECT_EQ(r.lines.size(), 1u);  // nothing has width, so nothing wraps
}
