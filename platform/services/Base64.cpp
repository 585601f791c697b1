/*
 * Converts bytes to Base64 text and back with OpenSSL's block functions, adding what they leave to
 * the caller: sizing the buffers and cutting off the bytes that padding stands for.
 */
#include "platform/services/Base64.h"

#include <openssl/evp.h>

#include <vector>

namespace mw {

std::string Base64::Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // Four characters for each group of three bytes begun, plus one for the closing NUL that OpenSSL
  // writes: 4 bytes need 8 + 1.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  const int size = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(size));
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
  if (clean.empty()) return std::string();
  if (clean.size() % 4 != 0) return std::nullopt;
  // OpenSSL decodes "=" as zero bits wherever it stands, so padding is checked here.
  size_t padding = 0;
  while (padding < 2 && clean[clean.size() - 1 - padding] == '=') ++padding;
  if (clean.find('=') < clean.size() - padding) return std::nullopt;

  std::vector<unsigned char> out(clean.size() / 4 * 3 + 1);
  const int size = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                   static_cast<int>(clean.size()));
  // OpenSSL counts three bytes for each group, padding included: "QQ==" gives 3, less 2 for the
  // padding, which leaves one byte.
  if (size < 0 || static_cast<size_t>(size) < padding) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(size) - padding);
}

}  // namespace mw
