/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding the buffer sizing
 * and padding handling they leave to the caller.
 */
#include "platform/services/Base64.h"

#include <openssl/evp.h>

#include <vector>

namespace mw {

std::string Base64::Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // Four characters per started group of three bytes, plus the NUL EVP_EncodeBlock appends: 4
  // bytes need 4 * 2 + 1 = 9.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int size = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(size));
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  // OpenSSL decodes "=" as zero bits wherever it stands, so padding is checked before it.
  size_t padding = 0;
  const std::optional<std::string> unpadded = Unpadded(text, padding);
  if (!unpadded) return std::nullopt;
  const std::string& clean = *unpadded;
  if (clean.empty()) return std::string();

  std::vector<unsigned char> out(clean.size() / 4 * 3 + 1);
  const int size = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                   static_cast<int>(clean.size()));
  if (size < 0 || static_cast<size_t>(size) < padding) return std::nullopt;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so they are cut off here: "TQ==" gives
  // size 3 and padding 2, leaving one byte.
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(size) - padding);
}

}  // namespace mw
