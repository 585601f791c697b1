// The block cipher against the published AES vectors (its 16-byte-block case) and, for every block and
// key size, against libmcrypt's independent Rijndael.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "settings/Rijndael.h"

#if MW_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace {

// Each pair of hex digits becomes one byte, so "69c4" gives 0x69 and 0xc4. The bound i + 1 < size
// leaves out a lone last digit, and std::stoi throws if a pair does not start with a hex digit.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// Gives the bytes 0, 1, 2 up to n - 1. The published vectors use this sequence as their key; the
// size checks below need only its length.
std::string Counting(size_t n) {
  std::string bytes;
  for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(i);
  return bytes;
}

std::string RandomBytes(std::mt19937& rng, size_t n) {
  // The distribution draws int because the standard does not define it for character types. Both
  // bounds are included, so each byte value can occur.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(byte(rng));
  return bytes;
}

TEST(RijndaelTest, SixteenByteBlocksMatchThePublishedAesVectors) {
  struct Case {
    size_t key_bytes;
    const char* cipher_hex;
  };
  // Only the key length varies: the same plaintext has a different ciphertext under the 16-, 24-
  // and 32-byte counting keys.
  const Case cases[] = {{16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
                        {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
                        {32, "8ea2b7ca516745bfeafc49904b496089"}};
  const std::string plain = FromHex("00112233445566778899aabbccddeeff");
  for (const Case& c : cases) {
    Rijndael cipher(Counting(c.key_bytes), 16);
    std::string block = plain;
    // Both block calls work in place, so the ciphertext has to be compared before DecryptBlock
    // overwrites the same buffer with the plaintext.
    cipher.EncryptBlock(reinterpret_cast<uint8_t*>(block.data()));
    EXPECT_EQ(block, FromHex(c.cipher_hex)) << c.key_bytes << "-byte key";
    cipher.DecryptBlock(reinterpret_cast<uint8_t*>(block.data()));
    EXPECT_EQ(block, plain) << c.key_bytes << "-byte key";
  }
}

TEST(RijndaelTest, RejectsSizesRijndaelDoesNotDefine) {
  // Each case breaks one rule and keeps the rest valid: first a 20-byte block with a good key,
  // then a 31-byte key with a good block size.
  EXPECT_THROW(Rijndael(Counting(32), 20), std::invalid_argument);
  EXPECT_THROW(Rijndael(Counting(31), 32), std::invalid_argument);
  Rijndael cipher(Counting(32), 32);
  // 33 bytes are not a whole number of 32-byte blocks, and no padding is added. The next case has
  // whole-block data but a 16-byte IV where the block size asks for 32.
  EXPECT_THROW(cipher.EncryptCbc(std::string(33, 'x'), Counting(32)), std::invalid_argument);
  EXPECT_THROW(cipher.DecryptCbc(std::string(32, 'x'), Counting(16)), std::invalid_argument);
}

#if MW_HAVE_MCRYPT
// libmcrypt in CBC mode over whole blocks, as the reference.
std::string McryptCbc(const char* algorithm, const std::string& key, const std::string& iv, std::string data,
                      bool encrypt) {
  MCRYPT td = mcrypt_module_open(const_cast<char*>(algorithm), nullptr, const_cast<char*>("cbc"), nullptr);
  if (td == MCRYPT_FAILED) throw std::runtime_error(std::string("mcrypt cannot open ") + algorithm);
  // libmcrypt takes the key and IV through non-const pointers, so it gets copies. The data is
  // already a by-value parameter, which is transformed in place and returned.
  std::string key_copy = key, iv_copy = iv;
  if (mcrypt_generic_init(td, key_copy.data(), static_cast<int>(key_copy.size()), iv_copy.data()) < 0) {
    // Nothing closes the module automatically, so it must be closed here before the throw.
    mcrypt_module_close(td);
    throw std::runtime_error("mcrypt init failed");
  }
  if (!data.empty()) {
    if (encrypt)
      mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    else
      mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
  }
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return data;
}

TEST(RijndaelTest, EveryBlockAndKeySizeMatchesLibmcrypt) {
  // The fixed seed makes a failing trial come back with the same bytes on the next run.
  std::mt19937 rng(20240611);
  for (size_t block : {16u, 24u, 32u}) {
    // The number in the algorithm name is the block size in bits, so 24 bytes gives
    // "rijndael-192". The key size reaches libmcrypt only through the key's length.
    const std::string algorithm = "rijndael-" + std::to_string(block * 8);
    for (size_t key_bytes : {16u, 24u, 32u}) {
      for (int trial = 0; trial < 20; ++trial) {
        const std::string key = RandomBytes(rng, key_bytes);
        const std::string iv = RandomBytes(rng, block);
        // Lengths cycle through one to four blocks, for example 32, 64, 96 and 128 bytes for the
        // largest block. More than one block is needed to exercise the CBC chaining.
        const std::string plain = RandomBytes(rng, block * (1 + trial % 4));
        Rijndael cipher(key, block);
        const std::string ours = cipher.EncryptCbc(plain, iv);
        ASSERT_EQ(ours, McryptCbc(algorithm.c_str(), key, iv, plain, true))
            << algorithm << " with a " << key_bytes << "-byte key, trial " << trial;
        // The ciphertext has just been matched to libmcrypt's, so getting the plaintext back
        // checks decryption against the reference too.
        ASSERT_EQ(cipher.DecryptCbc(ours, iv), plain);
      }
    }
  }
}
#endif

}  // namespace
