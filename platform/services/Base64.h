#pragma once
// Standard Base64 (RFC 4648 alphabet with "=" padding) over byte strings.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

class Base64 {
 public:
  // Encodes `bytes` with padding and no line breaks.
  static std::string Encode(std::string_view bytes);
  // Decodes padded Base64, ignoring spaces, tabs and line breaks; std::nullopt for anything else that is
  // not valid Base64 (wrong length, stray characters, misplaced padding).
  static std::optional<std::string> Decode(std::string_view text);

 private:
  // What both decoders check first: `text` without its spaces, tabs and line breaks, and in `padding`
  // its number of trailing "="; std::nullopt when the length is not a multiple of four or a "=" stands
  // before the end. An empty result means empty input.
  static std::optional<std::string> Unpadded(std::string_view text, size_t& padding) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    padding = 0;
    if (clean.empty()) return clean;
    if (clean.size() % 4 != 0) return std::nullopt;
    while (padding < 2 && clean[clean.size() - 1 - padding] == '=') ++padding;
    if (clean.find('=') < clean.size() - padding) return std::nullopt;
    return clean;
  }
};

}  // namespace mw
