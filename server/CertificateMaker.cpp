/*
 * Builds a local TLS chain and reuses it while it still holds: a self-signed P-256 authority and a
 * loopback server certificate signed by it. EnsureIn returns the existing files if Usable accepts
 * them; otherwise MakeIn generates both key pairs. The authority must be finished before the
 * server certificate, which takes its issuer name and key identifier from it. Only then are the
 * files written, while the authority's key stays in memory. Keys and certificates sit in owning
 * pointers, so an exception from FailOpenSsl releases them.
 */
#include "server/CertificateMaker.h"

#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace mw::server {
namespace {

constexpr long kValidSeconds = 365L * 24 * 60 * 60;
constexpr long kBackdateSeconds = 60L * 60;  // tolerates a client clock slightly behind ours
constexpr long kMinRemainingSeconds = 24L * 60 * 60;

struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct X509Free {
  void operator()(X509* p) const { X509_free(p); }
};
struct FileClose {
  void operator()(FILE* p) const { std::fclose(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Cert = std::unique_ptr<X509, X509Free>;
using File = std::unique_ptr<FILE, FileClose>;

// Reports the oldest queued error, then empties this thread's queue so that a later failure is not
// blamed on leftovers.
[[noreturn]] void FailOpenSsl(const std::string& step) {
  char text[256] = "unknown error";
  if (unsigned long code = ERR_get_error()) ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  throw std::runtime_error("cannot make the TLS certificate: " + step + ": " + text);
}

Pkey MakeKey() {
  Pkey key(EVP_EC_gen("P-256"));
  if (!key) FailOpenSsl("generate a P-256 key");
  return key;
}

// The public key of cert must already be set, since "hash" is computed from it. "keyid:always"
// fails unless the issuer already carries a subject key identifier, so MakeAuthority has to add
// one first.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) FailOpenSsl(std::string("build extension ") + OBJ_nid2sn(nid));
  // X509_add_ext stores a copy, so ext is freed here whether or not adding worked, before the
  // check can throw.
  const int ok = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  if (!ok) FailOpenSsl(std::string("add extension ") + OBJ_nid2sn(nid));
}

void SetSerial(X509* cert) {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) FailOpenSsl("draw a serial number");
  bytes[0] &= 0x7f;  // serial numbers must be positive
  BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
  if (!bn || !BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert))) FailOpenSsl("set the serial number");
  BN_free(bn);
}

// Leaves the issuer, extensions and signature to the caller, who must sign last because the
// signature covers everything else.
Cert NewCertificate(EVP_PKEY* subject_key, const char* common_name) {
  Cert cert(X509_new());
  if (!cert) FailOpenSsl("allocate a certificate");
  X509_set_version(cert.get(), 2);  // v3, needed for extensions
  SetSerial(cert.get());
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -kBackdateSeconds);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Morwick local"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name),
                             -1, -1, 0);
  if (X509_set_pubkey(cert.get(), subject_key) != 1) FailOpenSsl("set the public key");
  return cert;
}

Cert MakeAuthority(EVP_PKEY* ca_key) {
  Cert ca = NewCertificate(ca_key, "Morwick local test authority");
  X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
  // pathlen:0 lets this authority sign server certificates but no further authority below it.
  AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
  AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
  if (X509_sign(ca.get(), ca_key, EVP_sha256()) == 0) FailOpenSsl("sign the authority");
  return ca;
}

Cert MakeServerCertificate(EVP_PKEY* server_key, X509* ca, EVP_PKEY* ca_key) {
  Cert cert = NewCertificate(server_key, "127.0.0.1");
  X509_set_issuer_name(cert.get(), X509_get_subject_name(ca));
  AddExtension(cert.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(cert.get(), ca, NID_key_usage, "critical,digitalSignature");
  AddExtension(cert.get(), ca, NID_ext_key_usage, "serverAuth");
  // Clients match an address against IP entries, not DNS ones, so both kinds are listed; "IP:::1"
  // is the prefix "IP:" followed by the address ::1.
  AddExtension(cert.get(), ca, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
  AddExtension(cert.get(), ca, NID_subject_key_identifier, "hash");
  AddExtension(cert.get(), ca, NID_authority_key_identifier, "keyid:always");
  if (X509_sign(cert.get(), ca_key, EVP_sha256()) == 0) FailOpenSsl("sign the server certificate");
  return cert;
}

// Writes through a temporary file and renames it, so a reader never sees half a file.
template <typename WriteFn>
void WriteFileAtomically(const std::filesystem::path& path, mode_t mode, WriteFn write) {
  const std::filesystem::path temp = path.string() + ".tmp." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) throw std::runtime_error("cannot create " + temp.string());
  // On success the stream owns fd and closes it; only when fdopen fails must fd be closed by hand.
  File file(::fdopen(fd, "w"));
  if (!file) {
    ::close(fd);
    throw std::runtime_error("cannot open " + temp.string());
  }
  // fflush hands the buffered text to the kernel before fsync puts it on disk; syncing first would
  // miss it. Both come before the rename so that the final name does not refer to unsynced
  // contents.
  if (!write(file.get()) || std::fflush(file.get()) != 0 || ::fsync(fd) != 0) {
    file.reset();
    std::filesystem::remove(temp);
    throw std::runtime_error("cannot write " + temp.string());
  }
  file.reset();
  std::filesystem::rename(temp, path);
}

// Reads just the first certificate, which in the chain file is the server's own; the result is
// null if none parses.
Cert ReadCertificate(FILE* file) {
  return Cert(PEM_read_X509(file, nullptr, nullptr, nullptr));
}

Cert LoadCertificate(const std::filesystem::path& path) {
  File file(std::fopen(path.c_str(), "r"));
  return file ? ReadCertificate(file.get()) : Cert();
}

Pkey LoadKey(const std::filesystem::path& path) {
  File file(std::fopen(path.c_str(), "r"));
  return file ? Pkey(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr)) : Pkey();
}

bool ValidForADay(X509* cert) {
  int days = 0;
  int seconds = 0;
  // Remaining time from now to notAfter; a negative result means it has expired.
  if (!ASN1_TIME_diff(&days, &seconds, nullptr, X509_get0_notAfter(cert))) return false;
  // 1 day and 0 seconds gives 86400 and passes; 0 days and 86399 seconds fails.
  // X509_cmp_current_time returns -1 for a past time and 0 on error, so < 0 also rejects an
  // unreadable start date.
  return static_cast<long>(days) * 86400 + seconds >= kMinRemainingSeconds &&
         X509_cmp_current_time(X509_get0_notBefore(cert)) < 0;
}

}  // namespace

CertificateFiles CertificateMaker::FilesIn(const std::filesystem::path& dir) {
  return {dir / kCaName, dir / kCertName, dir / kKeyName};
}

bool CertificateMaker::Usable(const CertificateFiles& files) {
  Cert ca = LoadCertificate(files.ca_file);
  Cert cert = LoadCertificate(files.cert_file);
  Pkey key = LoadKey(files.key_file);
  bool usable = ca && cert && key && X509_check_private_key(cert.get(), key.get()) == 1;
  if (usable) {
    EVP_PKEY* ca_public = X509_get0_pubkey(ca.get());
    // X509_verify checks the signature alone, so the dates of both certificates are tested
    // separately.
    usable = ca_public && X509_verify(cert.get(), ca_public) == 1 && ValidForADay(ca.get()) &&
             ValidForADay(cert.get());
  }
  // Failed loads and checks leave entries in OpenSSL's queue that a later, unrelated error report
  // would pick up.
  ERR_clear_error();
  return usable;
}

CertificateFiles CertificateMaker::MakeIn(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  const CertificateFiles files = FilesIn(dir);

  Pkey ca_key = MakeKey();
  Cert ca = MakeAuthority(ca_key.get());
  Pkey server_key = MakeKey();
  Cert cert = MakeServerCertificate(server_key.get(), ca.get(), ca_key.get());

  // The key goes first so that a certificate on disk never pairs with a stale key for long.
  WriteFileAtomically(files.key_file, 0600, [&](FILE* f) {
    return PEM_write_PrivateKey(f, server_key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  });
  // The server certificate goes first: OpenSSL's chain loader takes the first entry as the
  // server's own and the rest as its issuers.
  WriteFileAtomically(files.cert_file, 0644, [&](FILE* f) {
    return PEM_write_X509(f, cert.get()) == 1 && PEM_write_X509(f, ca.get()) == 1;
  });
  // If a run stops before this write, an older authority left on disk does not verify the new
  // certificate, so Usable fails and the next EnsureIn starts over.
  WriteFileAtomically(files.ca_file, 0644, [&](FILE* f) { return PEM_write_X509(f, ca.get()) == 1; });
  return files;
}

CertificateFiles CertificateMaker::EnsureIn(const std::filesystem::path& dir) {
  const CertificateFiles files = FilesIn(dir);
  if (Usable(files)) return files;
  return MakeIn(dir);
}

}  // namespace mw::server
