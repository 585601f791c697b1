// The web's MD5 and Base64 (no OpenSSL there) give OpenSSL's bytes for any input.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>

#include "platform/services/Base64.h"
#include "platform/services/Md5.h"

namespace {

// Zero bytes can occur too, so the result must be handled by its size and not as a C string.
std::string RandomBytes(std::mt19937& random, size_t size) {
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(random() & 255);
  return s;
}

TEST(PortableCodecs, Md5AndBase64MatchOpenSslOverEveryLengthAroundABlock) {
  std::mt19937 random(22);
  // Sizes 0 to 299 cross several 64-byte MD5 blocks and the padding step at 56 bytes, and meet all
  // three Base64 remainders.
  for (size_t size = 0; size < 300; ++size) {
    const std::string bytes = RandomBytes(random, size);
    unsigned char want[16];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), want, &length, EVP_md5(), nullptr);
    const auto got = mw::Md5::Digest(bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(want), 16), std::string(got.begin(), got.end())) << size;

    // Four characters for each started group of three bytes, plus one for the closing zero that
    // EVP_EncodeBlock writes: 4 bytes need 8 + 1. The returned length leaves that zero out, so the
    // resize drops it.
    std::string encoded(4 * ((size + 2) / 3) + 1, '\0');
    encoded.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                                       static_cast<int>(size))));
    EXPECT_EQ(mw::Base64::Encode(bytes), encoded) << size;
    EXPECT_EQ(mw::Base64::Decode(encoded), bytes) << size;
  }
}

}  // namespace
