// The string cipher: bit-for-bit agreement with libmcrypt's rijndael-256 over texts of many lengths,
// the padding rules, and the enciphered preference accessors.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "platform/services/Base64.h"
#include "platform/services/PrefsStore.h"
#include "settings/Crypt.h"

#if MW_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace {

// Key and IV are 32 characters each, the only length SetKeys accepts.
constexpr const char* kKey = "0123456789abcdefghijklmnopqrstuv";
constexpr const char* kIv = "ZYXWVUTSRQPONMLKJIHGFEDCBA987654";

class CryptTest : public ::testing::Test {
 protected:
  // Keys and store are shared static state, so both are set afresh for each test; the store lives
  // in memory and starts empty.
  void SetUp() override {
    Crypt::SetKeys(kKey, kIv);
    ASSERT_TRUE(prefs().Open(":memory:"));
  }
  static mw::PrefsStore& prefs() { return mw::PrefsStore::Instance(); }
};

#if MW_HAVE_MCRYPT
// What the reference library makes of the text: zero-padded to whole blocks, CBC, Base64.
std::string McryptEncrypt(const std::string& key, const std::string& iv, std::string text) {
  // Rounds up to whole 32-byte blocks: 33 gives 64 / 32 * 32 = 64, while 32 stays 32 and 0 stays
  // 0.
  text.resize((text.size() + 31) / 32 * 32, '\0');
  MCRYPT td =
      mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
  if (td == MCRYPT_FAILED) throw std::runtime_error("mcrypt has no rijndael-256");
  // mcrypt takes writable pointers, so it gets copies instead of the caller's strings.
  std::string k = key, v = iv;
  mcrypt_generic_init(td, k.data(), 32, v.data());
  // Enciphers text in place. An empty text has no block to work on and skips the call.
  if (!text.empty()) mcrypt_generic(td, text.data(), static_cast<int>(text.size()));
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return mw::Base64::Encode(text);
}

TEST_F(CryptTest, MatchesLibmcryptRijndael256OnRandomTextsOfManyLengths) {
  // The fixed seed repeats the same keys and texts on each run, so a failing length can be
  // reproduced.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> printable(32, 126);
  // Zero is left out because a text ending in zero bytes would lose them in Decrypt, and the round
  // trip below would fail.
  std::uniform_int_distribution<int> nonzero(1, 255);
  for (size_t length = 0; length <= 200; ++length) {
    std::string key, iv, text;
    for (int i = 0; i < 32; ++i) key += static_cast<char>(printable(rng));
    for (int i = 0; i < 32; ++i) iv += static_cast<char>(printable(rng));
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(nonzero(rng));  // any bytes, UTF-8 or not
    Crypt::SetKeys(key, iv);
    const std::string ours = Crypt::Encrypt(text);
    ASSERT_EQ(ours, McryptEncrypt(key, iv, text)) << "length " << length;
    ASSERT_EQ(Crypt::Decrypt(ours), text) << "length " << length;
  }
}
#endif

TEST_F(CryptTest, PadsWithZerosToWholeBlocksOnly) {
  struct Case {
    size_t bytes;
    size_t base64_chars;
  };
  // One byte is padded to 32, and Base64 turns 32 bytes into 11 groups of 4, so 44 characters. 33
  // bytes become 64 and give 88; 65 become 96 and give 128. A full block of 32 gets no extra
  // block.
  for (const Case c :
       {Case{0, 0}, Case{1, 44}, Case{31, 44}, Case{32, 44}, Case{33, 88}, Case{64, 88}, Case{65, 128}}) {
    const std::string text(c.bytes, 'a');
    const std::string cipher = Crypt::Encrypt(text);
    EXPECT_EQ(cipher.size(), c.base64_chars) << c.bytes << " bytes";
    EXPECT_EQ(mw::Base64::Decode(cipher)->size() % 32, 0u);
    EXPECT_EQ(Crypt::Decrypt(cipher), text) << c.bytes << " bytes";
  }
  const std::string kana = "\xE3\x82\xAF\xE3\x83\x83\xE3\x82\xAD\xE3\x83\xBC";  // four characters, 12 bytes
  EXPECT_EQ(Crypt::Encrypt(kana).size(), 44u);
  EXPECT_EQ(Crypt::Decrypt(Crypt::Encrypt(kana)), kana);
}

TEST_F(CryptTest, SameTextSameCipherAndTrailingZerosAreLost) {
  // Key and IV are fixed, so equal texts give equal ciphers; the preference accessors depend on
  // this to find a key again.
  EXPECT_EQ(Crypt::Encrypt("score"), Crypt::Encrypt("score"));
  EXPECT_NE(Crypt::Encrypt("score"), Crypt::Encrypt("scorf"));
  // The explicit length keeps the zeros in the string; a plain literal would stop at the first
  // one. Padding cannot be told from zeros at the end, so Decrypt drops both.
  EXPECT_EQ(Crypt::Decrypt(Crypt::Encrypt(std::string("ab\0\0", 4))), "ab");
  EXPECT_EQ(Crypt::Decrypt(Crypt::Encrypt(std::string("a\0b", 3))),
            std::string("a\0b", 3));  // inner zero stays
}

TEST_F(CryptTest, DecryptRejectsWhatIsNotWholeBase64Blocks) {
  EXPECT_THROW(Crypt::Decrypt("not base64!"), std::invalid_argument);
  // Valid Base64, but its 16 bytes are only half a block.
  EXPECT_THROW(Crypt::Decrypt(mw::Base64::Encode("sixteen bytes..!")), std::invalid_argument);
  EXPECT_EQ(Crypt::Decrypt(""), "");
}

TEST_F(CryptTest, KeysAndIvMustBe32Bytes) {
  // Only one half of each pair has a wrong length: first the key with 5 bytes, then the IV with
  // 33.
  EXPECT_THROW(Crypt::SetKeys("short", kIv), std::invalid_argument);
  EXPECT_THROW(Crypt::SetKeys(kKey, std::string(33, 'x')), std::invalid_argument);
  EXPECT_EQ(Crypt::sKy(), kKey);  // a rejected pair leaves the old one in use
  EXPECT_EQ(Crypt::sIV(), kIv);
}

TEST_F(CryptTest, PreferencesStoreKeyAndValueEnciphered) {
  Crypt::SetString("player", "Morwick");
  Crypt::SetInt("coins", -42);

  EXPECT_FALSE(prefs().HasKey("player"));
  // The name is enciphered too, so the entry is found only under the cipher of "player", never
  // under the plain name.
  EXPECT_EQ(prefs().GetString(Crypt::Encrypt("player")), Crypt::Encrypt("Morwick"));
  EXPECT_EQ(Crypt::GetRaw("player"), Crypt::Encrypt("Morwick"));
  EXPECT_EQ(Crypt::GetRaw("absent"), "");
  EXPECT_TRUE(Crypt::HasKey("coins"));
  EXPECT_EQ(Crypt::GetString("player"), "Morwick");
  EXPECT_EQ(Crypt::GetString("absent", "none"), "none");
  EXPECT_EQ(Crypt::GetInt("coins"), -42);
  // The default counts only for an absent key. Without one, an absent key throws out_of_range, and
  // a stored text that is no number throws invalid_argument.
  EXPECT_EQ(Crypt::GetInt("coins", 7), -42);
  EXPECT_EQ(Crypt::GetInt("absent", 7), 7);
  EXPECT_THROW(Crypt::GetInt("absent"), std::out_of_range);
  EXPECT_THROW(Crypt::GetInt("player"), std::invalid_argument);
}

}  // namespace
