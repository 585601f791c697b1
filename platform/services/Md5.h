#pragma once
// MD5 digests (identifiers sent to the server, not security).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mw {

class Md5 {
 public:
  // The 16-byte digest of `bytes`.
  static std::array<std::uint8_t, 16> Digest(std::string_view bytes);
  // The digest as 32 lower-case hexadecimal digits.
  static std::string Hex(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : Digest(bytes)) {
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
    return out;
  }
};

}  // namespace mw
