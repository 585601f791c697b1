// Enciphered preferences as a damaged or tampered store may hold them: arbitrary bytes as the stored
// value go through the Base64 and cipher decoding. A value either reads back or is refused with
// std::invalid_argument, and whatever reads back enciphers to a value that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/services/PrefsStore.h"
#include "settings/Crypt.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

const std::string kKey = "stored";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    mw::PrefsStore::Instance().Open(":memory:");
    Crypt::SetKeys(std::string(Crypt::kBlockBytes, 'k'), std::string(Crypt::kBlockBytes, 'v'));
    return true;
  }();
  Check(ready);
  const std::string raw(reinterpret_cast<const char*>(data), size);
  mw::PrefsStore::Instance().SetString(Crypt::Encrypt(kKey), raw);
  Check(Crypt::GetRaw(kKey) == raw);
  try {
    const std::string plain = Crypt::GetString(kKey);
    Check(plain.size() <= size);
    Check(plain.empty() || plain.back() != '\0');
    Check(Crypt::Decrypt(Crypt::Encrypt(plain)) == plain);
  } catch (const std::invalid_argument&) {
  }
  try {
    Crypt::GetInt(kKey);
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
