// Fuzz target for the hint file parser: any bytes, under the separator sets the game and tests use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "net/HintTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the stage (negative ones too) and the separator set; the rest is the file.
  const int stage = static_cast<int8_t>(data[0]);
  static const std::vector<std::vector<std::string>> kTagSets = {
      {"\n"}, {"\r\n", "\n"}, {"#", "\xEF\xBC\x9D"}, {}, {"", "\n\n", "\n"}};
  const std::vector<std::string>& tags = kTagSets[data[0] % kTagSets.size()];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  const EscapeSystem::HintTextParser::Result r = EscapeSystem::HintTextParser::Parse(text, tags, stage);
  for (const auto& [key, value] : r.entries) {
    if (key.find_first_of("\r\n") != std::string::npos) std::abort();  // keys never keep line breaks
    if (value.find("0x0A") != std::string::npos) std::abort();         // every marker became a line feed
  }
  return 0;
}
