#include "platform/services/Md5.h"

#include <openssl/evp.h>

namespace mw {

std::array<std::uint8_t, 16> Md5::Digest(std::string_view bytes) {
  std::array<std::uint8_t, 16> digest{};
  unsigned int size = 0;
  // EVP_Digest only fails on allocation failure; the zero digest is then returned.
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
  return digest;
}

std::string Md5::Hex(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : Digest(bytes)) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

}  // namespace mw
