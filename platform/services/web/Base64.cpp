// Base64 in plain C++, where OpenSSL is not built (the web).
#include "platform/services/Base64.h"

namespace mw {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Returns -1 for any character outside the alphabet, "=" included, so Decode handles padding
// before asking.
int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  out.reserve(4 * ((bytes.size() + 2) / 3));
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    // The group sits at the top of 24 bits, missing bytes left zero: "Ma" is 0x4D6100, giving
    // "TWE=".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += n > 1 ? kAlphabet[v >> 6 & 63] : '=';
    out += n > 2 ? kAlphabet[v & 63] : '=';
  }
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  size_t padding = 0;
  const std::optional<std::string> unpadded = Unpadded(text, padding);
  if (!unpadded) return std::nullopt;
  const std::string& clean = *unpadded;
  if (clean.empty()) return std::string();
  std::string out;
  out.reserve(clean.size() / 4 * 3);
  // Each pass reads four characters, so the length of clean must be a multiple of four.
  for (size_t i = 0; i < clean.size(); i += 4) {
    unsigned v = 0;
    for (size_t k = 0; k < 4; ++k) {
      // Padding counts as zero bits, and the bytes it produces are cut off after the loop: "TWE="
      // decodes to 4D 61 00, and a padding of 1 leaves "Ma".
      const int d = clean[i + k] == '=' ? 0 : ValueOf(clean[i + k]);
      if (d < 0) return std::nullopt;
      v = v << 6 | static_cast<unsigned>(d);
    }
    out += static_cast<char>(v >> 16 & 255);
    out += static_cast<char>(v >> 8 & 255);
    out += static_cast<char>(v & 255);
  }
  out.resize(out.size() - padding);
  return out;
}

}  // namespace mw
