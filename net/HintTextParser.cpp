/*
 * Turns a hint text into key/text pairs by cutting twice with Split: first into entries, then each
 * entry at the key separator. Split returns views into the text it is given, so that text must
 * outlive them; Parse copies what it keeps into strings. A format problem is reported in the
 * result, not thrown.
 */
#include "net/HintTextParser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace EscapeSystem {

namespace {

// `from` must not be empty: it would match at `pos` each time without moving on, and the loop
// would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  size_t pos = 0;
  for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out.append(to);
  }
  out.append(text, pos, std::string::npos);
  return out;
}

}  // namespace

std::vector<std::string_view> HintTextParser::Split(std::string_view text,
                                                    const std::vector<std::string>& splittags) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t matched = 0;
    for (const std::string& tag : splittags) {
      if (!tag.empty() && text.compare(i, tag.size(), tag) == 0) {
        matched = tag.size();
        break;
      }
    }
    if (matched == 0) {
      ++i;
      continue;
    }
    pieces.push_back(text.substr(start, i - start));
    i += matched;
    start = i;
  }
  // The rest is added even when empty, so "a\n" cut at the line break gives "a" and "", and Parse
  // then stops at entry 2.
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string HintTextParser::MakeKey(const std::string& subkey, int index) {
  // Widened to 64 bits so that the magnitude of the lowest int fits. The sign is added after
  // padding: -1 gives "1", then "01", then "-01".
  const int64_t magnitude = std::llabs(static_cast<int64_t>(index));
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return subkey + "_" + (index < 0 ? "-" : "") + digits;
}

HintTextParser::Result HintTextParser::Parse(std::string_view text, const std::vector<std::string>& splittags,
                                             int stageid) {
  Result result;
  const std::vector<std::string_view> entries = Split(text, splittags);
  for (size_t n = 0; n < entries.size(); ++n) {
    const std::string_view entry = entries[n];

    // Phase 1: entries too short to tell a comment from a key end the file.
    if (entry.empty()) {
      result.error = "entry " + std::to_string(n + 1) + " is empty";
      return result;
    }
    if (entry == "/") {
      result.error = "entry " + std::to_string(n + 1) + " is a lone \"/\"";
      return result;
    }
    if (entry.starts_with("//")) continue;

    // Phase 2: key＝text, or a placeholder for the stage's hint.
    const std::vector<std::string_view> pieces = Split(entry, {std::string(kKeySeparator)});
    if (pieces.size() < 2) {
      result.entries.emplace_back(MakeKey("hint", stageid), std::string(kNone));
      continue;
    }
    std::string key(pieces[0]);
    std::erase_if(key, [](char c) { return c == '\r' || c == '\n'; });
    std::string value(pieces[1]);
    while (!value.empty() && value.back() == '\n') value.pop_back();
    // Replaced after the trim above, so a line feed written as "0x0A" at the end of the text is
    // kept.
    result.entries.emplace_back(std::move(key), ReplaceAll(std::move(value), "0x0A", "\n"));
  }
  return result;
}

}  // namespace EscapeSystem
