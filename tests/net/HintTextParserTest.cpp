// The hint file format: entries, comments, placeholders, and the entries that stop a file.
#include <gtest/gtest.h>

#include "net/HintTextParser.h"

namespace EscapeSystem {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
// Feeds small texts straight to the parser, with no file or request involved, and compares the
// entries it returns and whether it stopped early. The text is cut at the tags, and each piece is
// then a comment, a key with its text, or a piece without separator that sets the stage's hint to
// None. A blank piece or a lone slash ends the parse, but the entries found before it are kept.
#define EQ "\xEF\xBC\x9D"  // the key/text separator

// The overlap case shows why the order of the tags matters. With the single line feed listed
// first, the text is cut into the entry for a, an empty piece and the entry for b, and the empty
// piece stops the parse. With the double line feed first there would be no empty piece.
TEST(HintTextParserTest, EntriesOfOneFile) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> tags;
    int stage;
    Entries expected;
    bool stopped;
  };
  const std::vector<std::string> lf{"\n"};
  for (const Case& c : std::vector<Case>{
           {"key is stored as written", "a" EQ "b", lf, 1, {{"a", "b"}}, false},
           {"two lines",
            "hint_01" EQ "first line0x0Asecond line",
            lf,
            1,
            {{"hint_01", "first line\nsecond line"}},
            false},
           {"text after a second separator is dropped",
            "hint_01" EQ "a" EQ "b",
            lf,
            1,
            {{"hint_01", "a"}},
            false},
           {"empty text", "hint_01" EQ, lf, 1, {{"hint_01", ""}}, false},
           {"spaces stay, line breaks leave the key",
            "\r\n h\rint_01 " EQ "x\n\n#b" EQ "y",
            {"#"},
            1,
            {{" hint_01 ", "x"}, {"b", "y"}},
            false},
           {"carriage returns stay in the text",
            "a" EQ "1\r\nb" EQ "2",
            lf,
            1,
            {{"a", "1\r"}, {"b", "2"}},
            false},
           {"comments store nothing", "// note" EQ "x\n//\nhint_02" EQ "t", lf, 2, {{"hint_02", "t"}}, false},
           {"no separator sets the stage's hint to None",
            "xyz\nhint_05" EQ "kept?\n/x",
            lf,
            5,
            {{"hint_05", "None"}, {"hint_05", "kept?"}, {"hint_05", "None"}},
            false},
           {"a one-letter entry is not a comment", "x", lf, 12, {{"hint_12", "None"}}, false},
           {"several separators",
            "a" EQ "1\r\nb" EQ "2\nc" EQ "3",
            {"\r\n", "\n"},
            1,
            {{"a", "1"}, {"b", "2"}, {"c", "3"}},
            false},
           {"where separators overlap the first listed wins",
            "a" EQ "1\n\nb" EQ "2",
            {"\n", "\n\n"},
            1,
            {{"a", "1"}},
            true},
           {"no usable separator: one entry", "a" EQ "1\nb" EQ "2", {"", ""}, 1, {{"a", "1\nb"}}, false},
           {"empty file", "", lf, 1, {}, true},
           {"blank line stops the file", "a" EQ "1\n\nb" EQ "2", lf, 1, {{"a", "1"}}, true},
           {"lone slash stops the file", "a" EQ "1\n/\nb" EQ "2", lf, 1, {{"a", "1"}}, true},
           {"separator at the start", "\na" EQ "1", lf, 1, {}, true},
           {"separator at the end", "a" EQ "1\n", lf, 1, {{"a", "1"}}, true},
       }) {
    const HintTextParser::Result r = HintTextParser::Parse(c.text, c.tags, c.stage);
    // The entries are compared as a list in file order, so a key that repeats, such as hint_05
    // three times over, stays visible.
    EXPECT_EQ(r.entries, c.expected) << c.name;
    EXPECT_EQ(!r.error.empty(), c.stopped) << c.name << ": " << r.error;
  }
}

TEST(HintTextParserTest, KeysHaveAtLeastTwoDigits) {
  struct Case {
    int index;
    const char* key;
  };
  // Padding counts digits and leaves the sign outside: -1 becomes -01, while 12, 123 and -12
  // already have two digits or more and stay as they are.
  for (const Case& c : std::vector<Case>{{0, "hint_00"},
                                         {3, "hint_03"},
                                         {12, "hint_12"},
                                         {123, "hint_123"},
                                         {-1, "hint_-01"},
                                         {-12, "hint_-12"}})
    EXPECT_EQ(HintTextParser::MakeKey("hint", c.index), c.key);
}

}  // namespace
}  // namespace EscapeSystem
