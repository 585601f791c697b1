#include "platform/services/CryptoLibrary.h"

#ifdef MW_LAZY_CRYPTO
#include <openssl/evp.h>

#include "platform/core/LazyLibrary.h"
#endif

namespace mw {

#ifndef MW_LAZY_CRYPTO

bool CryptoLibrary::Load() {
  return true;
}

#else

namespace {
// The functions of libcrypto that Md5 and Base64 call, as loaded.
struct Crypto {
  int (*Digest)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*);
  const EVP_MD* (*md5)();
  int (*EncodeBlock)(unsigned char*, const unsigned char*, int);
  int (*DecodeBlock)(unsigned char*, const unsigned char*, int);
};

Crypto g_crypto{};

void BindCrypto(LazyLibrary& lib) {
  lib.Bind(g_crypto.Digest, "EVP_Digest");
  lib.Bind(g_crypto.md5, "EVP_md5");
  lib.Bind(g_crypto.EncodeBlock, "EVP_EncodeBlock");
  lib.Bind(g_crypto.DecodeBlock, "EVP_DecodeBlock");
}

LazyLibrary g_library("libcrypto.so.3", "digests", BindCrypto);

bool Loaded() {
  return g_library.Load();
}
}  // namespace

bool CryptoLibrary::Load() {
  return g_library.Load();
}

#endif

}  // namespace mw

#ifdef MW_LAZY_CRYPTO
// libcrypto's functions as Md5 and Base64 call them, each loading libcrypto first. Without it they fail
// as libcrypto reports a failure: no digest, no Base64 text, Base64 that does not decode.
extern "C" {
using mw::g_crypto;
using mw::Loaded;

int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type,
               ENGINE* impl) {
  return Loaded() ? g_crypto.Digest(data, count, md, size, type, impl) : 0;
}
const EVP_MD* EVP_md5() {
  return Loaded() ? g_crypto.md5() : nullptr;
}
int EVP_EncodeBlock(unsigned char* t, const unsigned char* f, int n) {
  return Loaded() ? g_crypto.EncodeBlock(t, f, n) : 0;
}
int EVP_DecodeBlock(unsigned char* t, const unsigned char* f, int n) {
  return Loaded() ? g_crypto.DecodeBlock(t, f, n) : -1;
}
}
#endif
