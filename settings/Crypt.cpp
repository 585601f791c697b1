/*
 * Enciphers text with Rijndael in CBC mode plus Base64, and keeps preferences whose names and
 * values are both enciphered. The key, IV and cipher are shared by the whole process and loaded on
 * first use through EnsureKeys. Entries are found by enciphering the name again, so the same name
 * must always give the same result: a change of key, IV or padding makes stored entries
 * unreachable.
 */
#include "settings/Crypt.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "platform/core/LoadError.h"
#include "platform/services/Base64.h"
#include "platform/services/PrefsStore.h"
#include "settings/Rijndael.h"
#include "settings/Secrets.h"

namespace {

struct Keys {
  std::string key;
  std::string iv;
  // Empty until SetKeys succeeds, which is how EnsureKeys knows whether the keys are loaded.
  std::optional<Rijndael> cipher;
};

Keys& Current() {
  static Keys keys;
  return keys;
}

void CheckLength(const std::string& value, const char* what) {
  if (value.size() != Crypt::kBlockBytes) {
    throw std::invalid_argument(std::string("cipher ") + what + " must be 32 bytes, not " +
                                std::to_string(value.size()));
  }
}

mw::PrefsStore& Store() {
  return mw::PrefsStore::Instance();
}

}  // namespace

// Both lengths are checked before anything is stored, so a bad IV leaves the previous keys and
// cipher in use.
void Crypt::SetKeys(const std::string& key, const std::string& iv) {
  CheckLength(key, "key");
  CheckLength(iv, "IV");
  Keys& keys = Current();
  keys.key = key;
  keys.iv = iv;
  keys.cipher.emplace(key, kBlockBytes);
}

void Crypt::LoadKeys() {
  const std::string key = Secrets::Get("crypt_key", "MORWICK_CRYPT_KEY");
  const std::string iv = Secrets::Get("crypt_iv", "MORWICK_CRYPT_IV");
  try {
    SetKeys(key, iv);
  } catch (const std::invalid_argument& e) {
    throw mw::LoadError(Secrets::ConfigDir(), 0, e.what());
  }
}

void Crypt::EnsureKeys() {
  if (!Current().cipher) LoadKeys();
}

const std::string& Crypt::sKy() {
  EnsureKeys();
  return Current().key;
}

const std::string& Crypt::sIV() {
  EnsureKeys();
  return Current().iv;
}

std::string Crypt::Encrypt(const std::string& prm_text_to_encrypt) {
  EnsureKeys();
  std::string padded = prm_text_to_encrypt;
  // Rounds up to whole 32-byte blocks and fills with zero bytes: 33 becomes 64, while 32 and 0
  // stay as they are, with no extra block.
  padded.resize((padded.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes, '\0');
  return mw::Base64::Encode(Current().cipher->EncryptCbc(padded, Current().iv));
}

std::string Crypt::Decrypt(const std::string& prm_text_to_decrypt) {
  EnsureKeys();
  std::optional<std::string> bytes = mw::Base64::Decode(prm_text_to_decrypt);
  if (!bytes) throw std::invalid_argument("enciphered text is not Base64");
  if (bytes->size() % kBlockBytes != 0) {
    throw std::invalid_argument("enciphered text of " + std::to_string(bytes->size()) +
                                " bytes is not a whole number of 32-byte blocks");
  }
  std::string plain = Current().cipher->DecryptCbc(*bytes, Current().iv);
  // Strips the zero padding. Zero bytes that ended the original text look the same and go too; a
  // result of nothing but zeros becomes empty.
  const size_t end = plain.find_last_not_of('\0');
  plain.resize(end == std::string::npos ? 0 : end + 1);
  return plain;
}

bool Crypt::HasKey(const std::string& key) {
  return Store().HasKey(Encrypt(key));
}

void Crypt::SetString(const std::string& key, const std::string& val) {
  Store().SetString(Encrypt(key), Encrypt(val));
}

void Crypt::SetInt(const std::string& key, int val) {
  // Stored as enciphered decimal text, so GetString can read the entry as well.
  Store().SetString(Encrypt(key), Encrypt(std::to_string(val)));
}

std::string Crypt::GetString(const std::string& key) {
  return Decrypt(GetRaw(key));
}

std::string Crypt::GetString(const std::string& key, const std::string& def) {
  // Presence decides, not content: a stored empty text is returned instead of `def`.
  return HasKey(key) ? GetString(key) : def;
}

int Crypt::GetInt(const std::string& key) {
  if (!HasKey(key)) throw std::out_of_range("no enciphered preference for this key");
  const std::string text = GetString(key);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in int range: "12a" leaves a rest, " 5" and "+5" do not start
  // as from_chars expects, and too large a value sets ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw std::invalid_argument("enciphered preference is not an integer");
  }
  return value;
}

int Crypt::GetInt(const std::string& key, int def) {
  // `def` covers only a missing entry; one that is present but not an integer still throws.
  return HasKey(key) ? GetInt(key) : def;
}

std::string Crypt::GetRaw(const std::string& key) {
  return Store().GetString(Encrypt(key), "");
}
