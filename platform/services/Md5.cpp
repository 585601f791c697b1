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

}  // namespace mw
