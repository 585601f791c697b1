#pragma once
// Standard Base64 (RFC 4648 alphabet with "=" padding) over byte strings.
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
};

}  // namespace mw
