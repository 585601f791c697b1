#include "server/ControlToken.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace mw::server {
namespace {

constexpr size_t kTokenBytes = 32;

bool WellFormed(const std::string& token) {
  if (token.size() != 2 * kTokenBytes) return false;
  for (char c : token)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string Read(const std::filesystem::path& file) {
  struct stat info {};
  // A token others could read is no credential: such a file is replaced.
  if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) != 0) return "";
  std::ifstream in(file);
  std::string token;
  std::getline(in, token);
  return WellFormed(token) ? token : "";
}

std::string Fresh() {
  unsigned char bytes[kTokenBytes];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for the control token");
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

std::runtime_error FileError(const std::filesystem::path& file, const char* step) {
  return std::runtime_error(std::string("cannot ") + step + " control token file " + file.string() + ": " +
                            std::strerror(errno));
}

}  // namespace

std::string ControlToken::EnsureIn(const std::filesystem::path& dir) {
  const auto file = dir / kFileName;
  if (std::string token = Read(file); !token.empty()) return token;
  // An unusable file goes; the new one is written beside it and linked into place, so of two servers
  // starting at the same moment one token wins and both read it.
  ::unlink(file.c_str());
  const auto temp = dir / (std::string(kFileName) + ".new-" + std::to_string(::getpid()));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw FileError(temp, "create");
  const std::string line = Fresh() + "\n";
  const bool written = ::fchmod(fd, 0600) == 0 &&
                       ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                       ::fsync(fd) == 0;
  ::close(fd);
  const bool linked = written && (::link(temp.c_str(), file.c_str()) == 0 || errno == EEXIST);
  const auto error = FileError(file, "write");
  ::unlink(temp.c_str());
  if (!linked) throw error;
  if (std::string shared = Read(file); !shared.empty()) return shared;
  throw std::runtime_error("control token file " + file.string() + " is not usable");
}

bool ControlToken::Matches(const std::string& expected, const std::string& given) {
  return !expected.empty() && given.size() == expected.size() &&
         CRYPTO_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

}  // namespace mw::server
