#pragma once
// OpenSSL's libcrypto, which the game needs for MD5 and Base64 only once a server has answered, is not
// loaded with the program in desktop builds (MW_LAZY_CRYPTO): mapping and binding it (it binds all its
// functions at load) cost the start more than anything else the game links. The few libcrypto
// functions Md5 and Base64 call are defined here and load it on their first call; by then the HTTP
// stack, which uses libcrypto for TLS, has usually brought it in already. Builds that link libcrypto
// (MW_LAZY_CRYPTO off) load nothing here; the web has its own MD5 and Base64.
namespace mw {

class CryptoLibrary {
 public:
  // Loads libcrypto now if not yet done; false when it cannot be loaded.
  static bool Load();
};

}  // namespace mw
