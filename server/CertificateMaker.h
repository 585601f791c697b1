#pragma once

#include <filesystem>

namespace mw::server {

// The PEM files of the server's TLS identity.
struct CertificateFiles {
  std::filesystem::path ca_file;    // the certificate authority a client trusts
  std::filesystem::path cert_file;  // the server certificate followed by the authority
  std::filesystem::path key_file;   // the server's private key (owner-only permissions)
};

// Makes a local certificate authority and a server certificate for 127.0.0.1, ::1 and localhost,
// so the game and the tests can trust exactly one file. The authority's key is thrown away once it
// has signed, so nothing else can ever be issued under it.
class CertificateMaker {
 public:
  // File names used inside the folder.
  static constexpr const char* kCaName = "ca.pem";
  static constexpr const char* kCertName = "server-cert.pem";
  static constexpr const char* kKeyName = "server-key.pem";

  // Reuses the files in `dir` when they are complete, match and stay valid for at least a day, so a
  // client keeps trusting the same authority across runs; otherwise makes new ones. Creates `dir`.
  // Throws std::runtime_error naming the file or the OpenSSL failure.
  static CertificateFiles EnsureIn(const std::filesystem::path& dir);

  // Always makes new files in `dir`, replacing any there.
  static CertificateFiles MakeIn(const std::filesystem::path& dir);

  // True when the three files load, the key belongs to the certificate, the authority signed it
  // and both stay valid for at least a day.
  static bool Usable(const CertificateFiles& files);

  // The file names inside `dir`.
  static CertificateFiles FilesIn(const std::filesystem::path& dir);
};

}  // namespace mw::server
