#pragma once
// The hint file format, as a pure function of the file's text (no engine, no I/O) so tests and the fuzz
// target can drive it directly.
//
// The text is cut into entries at every occurrence of any separator. Per entry, in file order:
// "//..." is a comment; "key＝text" (U+FF1D) stores text under key (line breaks removed from the key,
// trailing line feeds removed from the text, "0x0A" in the text turned into a line feed, anything after
// a second ＝ dropped); an entry without ＝ stores "None" under "hint_" + the stage in two digits. An
// empty entry or one that is exactly "/" stops the file: what came before it stands.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace EscapeSystem {

class HintTextParser {
 public:
  struct Result {
    // Assignments in file order; apply them in turn (a later one of the same key wins).
    std::vector<std::pair<std::string, std::string>> entries;
    // Why the file stopped early; empty when every entry was read.
    std::string error;
  };

  // Parses one file's text for stage `stageid`. Empty separators are ignored; with none left the whole
  // text is one entry.
  static Result Parse(std::string_view text, const std::vector<std::string>& splittags, int stageid);
  // Splits at every occurrence of any separator, keeping empty pieces; where several separators match
  // at one place the first in the list wins.
  static std::vector<std::string_view> Split(std::string_view text,
                                             const std::vector<std::string>& splittags);
  // `subkey` + "_" + `index` in at least two digits, zero-padded ("hint_03", "hint_123", "hint_-01").
  static std::string MakeKey(const std::string& subkey, int index);

  // U+FF1D FULLWIDTH EQUALS SIGN in UTF-8, the key/text separator.
  static constexpr std::string_view kKeySeparator = "\xEF\xBC\x9D";
  // The text stored and returned for "no text".
  static constexpr std::string_view kNone = "None";
};

}  // namespace EscapeSystem
