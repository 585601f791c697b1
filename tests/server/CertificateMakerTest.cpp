/*
 * Checks the TLS certificates a server makes for itself or is given, from the files on disk up to
 * real HTTPS requests. The server tests start the fixture's server and connect with clients that
 * trust different authorities, so the same certificate passes or fails by the authority alone. The
 * file test needs no server: it damages one set step by step, and each step starts from the files
 * the step before left in the same folder.
 */
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "server/CertificateMaker.h"
#include "tests/server/ServerFixture.h"

namespace mw::server::testing {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(ServerTest, MadeCertificateVerifiesOnlyAgainstItsAuthority) {
  StartServer();
  // The address and the name are tried separately, since a certificate that covers one need not
  // cover the other.
  for (const char* host : {"127.0.0.1", "localhost"}) {
    auto res = Client(std::chrono::seconds(5), host)->Get(server_->BootPath() + kBootQuery);
    ASSERT_TRUE(res) << host << ": " << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
  }

  // No authority file is set, so httplib falls back on the system's trust store, which does not
  // hold the authority just made.
  httplib::SSLClient system_trust("127.0.0.1", server_->port());
  system_trust.enable_server_certificate_verification(true);
  auto refused = system_trust.Get(server_->BootPath() + kBootQuery);
  EXPECT_FALSE(refused);
  // The kind of error matters: a timeout or a failed connection would also leave the result empty.
  EXPECT_EQ(refused.error(), httplib::Error::SSLServerVerification);

  TempDir other;
  const auto stranger = CertificateMaker::MakeIn(other.path());
  httplib::SSLClient wrong_authority("127.0.0.1", server_->port());
  wrong_authority.set_ca_cert_path(stranger.ca_file.string());
  wrong_authority.enable_server_certificate_verification(true);
  auto also_refused = wrong_authority.Get(server_->BootPath() + kBootQuery);
  EXPECT_FALSE(also_refused);
  EXPECT_EQ(also_refused.error(), httplib::Error::SSLServerVerification);
}

// The state folder and the certificate folder hold a private key: nobody but the owner may look in.
TEST_F(ServerTest, StateAndCertificateFoldersAreTheOwnersAlone) {
  StartServer();
  namespace fs = std::filesystem;
  // The mask keeps the nine permission bits, and owner_all is 0700, so a folder with mode 0750
  // would fail.
  for (const fs::path& dir : {data_.path(), data_.path() / "tls"})
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all) << dir;
}

TEST(CertificateMakerTest, ReusesGoodFilesAndReplacesBrokenOnes) {
  TempDir dir;
  const auto files = CertificateMaker::EnsureIn(dir.path() / "tls");
  // The authority's text stands for the whole set: equal text later means the files were reused,
  // different text that they were made again.
  const std::string authority = ReadAll(files.ca_file);
  struct stat key_stat {};
  ASSERT_EQ(::stat(files.key_file.c_str(), &key_stat), 0);
  EXPECT_EQ(key_stat.st_mode & 0777, 0600u);

  EXPECT_EQ(ReadAll(CertificateMaker::EnsureIn(dir.path() / "tls").ca_file), authority)
      << "a client trusting the first authority must keep working";

  // A key that no longer matches its certificate: the whole set is made again.
  TempDir other;
  // Each file is still well formed by itself; only the pair is wrong. Without overwrite_existing
  // the copy would throw, because the key file is already there.
  std::filesystem::copy_file(CertificateMaker::MakeIn(other.path()).key_file, files.key_file,
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(CertificateMaker::Usable(files));
  // The returned paths can be dropped: the new set lies under the old names, so `files` still
  // points at it.
  CertificateMaker::EnsureIn(dir.path() / "tls");
  EXPECT_TRUE(CertificateMaker::Usable(files));
  EXPECT_NE(ReadAll(files.ca_file), authority);

  // The temporary stream closes at the end of this statement, so the text is on disk before Usable
  // reads it.
  std::ofstream(files.cert_file) << "not a certificate";
  EXPECT_FALSE(CertificateMaker::Usable(files));
}

TEST_F(ServerTest, GivenCertificateIsServed) {
  TempDir given;
  const auto files = CertificateMaker::MakeIn(given.path());
  ServerOptions options;
  options.cert_file = files.cert_file;
  options.key_file = files.key_file;
  StartServer(options);
  EXPECT_FALSE(std::filesystem::exists(data_.path() / "tls"))
      << "nothing is made when a certificate is given";

  httplib::SSLClient client("127.0.0.1", server_->port());
  client.set_ca_cert_path(files.ca_file.string());
  client.enable_server_certificate_verification(true);
  auto res = client.Get(server_->BootPath() + kBootQuery);
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 200);

  TempDir other;
  ServerOptions mismatched;
  mismatched.data_dir = data_.path();
  mismatched.cert_file = files.cert_file;
  // Certificate and key come from two different sets, each good in itself.
  mismatched.key_file = CertificateMaker::MakeIn(other.path()).key_file;
  try {
    MorwickServer(mismatched).Start();
    FAIL() << "a key that does not match the certificate was accepted";
  } catch (const std::runtime_error& e) {
    // The message has to name the certificate file, so that whoever set the options can tell which
    // one was refused.
    EXPECT_NE(std::string(e.what()).find(files.cert_file.string()), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace mw::server::testing
