#pragma once
// The string cipher (Rijndael with 32-byte blocks and a 32-byte key, CBC, zero padding, Base64 text)
// and preference accessors that store both key and value enciphered. With a fixed key and IV a text
// always enciphers the same way, which is what lets an enciphered key serve as a preference key.
#include <string>

class Crypt {
 public:
  // Base64 of the ciphertext of the text's bytes, zero-padded to whole 32-byte blocks ("" stays "").
  static std::string Encrypt(const std::string& prm_text_to_encrypt);
  // The plaintext with its trailing zero bytes removed; std::invalid_argument when the text is not
  // Base64 or not whole blocks.
  static std::string Decrypt(const std::string& prm_text_to_decrypt);

  // Whether the store has the enciphered key.
  static bool HasKey(const std::string& key);
  // Store Encrypt(val) (or of the integer's decimal text) under Encrypt(key).
  static void SetString(const std::string& key, const std::string& val);
  static void SetInt(const std::string& key, int val);
  // The deciphered text under Encrypt(key); "" when absent.
  static std::string GetString(const std::string& key);
  // As GetString(key) when HasKey(key), else `def`.
  static std::string GetString(const std::string& key, const std::string& def);
  // The deciphered decimal integer; std::out_of_range when the key is absent, std::invalid_argument
  // when the text is no integer.
  static int GetInt(const std::string& key);
  // As GetInt(key) when HasKey(key), else `def`.
  static int GetInt(const std::string& key, int def);
  // The stored, still enciphered text under Encrypt(key); "" when absent.
  static std::string GetRaw(const std::string& key);

  // The key and the IV in use (32 bytes each), read from the secrets "crypt_key" / "crypt_iv"
  // (environment MORWICK_CRYPT_KEY / MORWICK_CRYPT_IV) on first use.
  static const std::string& sKy();
  static const std::string& sIV();
  // Reads the key and IV from the secrets now; throws mw::LoadError when they are missing, malformed or
  // not 32 bytes. Call at start-up so a bad deployment stops with a message rather than mid-run.
  static void LoadKeys();
  // Uses this key and IV from now on (tests, tools); std::invalid_argument unless both are 32 bytes.
  static void SetKeys(const std::string& key, const std::string& iv);

  static constexpr size_t kBlockBytes = 32;

 private:
  static void EnsureKeys();
};
