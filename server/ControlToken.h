#pragma once

#include <filesystem>
#include <string>

namespace mw::server {

// The credential of the control endpoint: a random token kept in a file of the server's own (owner-only)
// state folder, so only whoever can read that folder, the tests and ./run, can switch faults or read
// the uploaded records. Requests carry it in the kHeader header.
class ControlToken {
 public:
  // The request header that carries the token.
  static constexpr const char* kHeader = "X-Morwick-Control-Token";
  // The file name inside the state folder.
  static constexpr const char* kFileName = "control-token";

  // The token in `dir`'s file, made and written (mode 0600) when the file is missing or unusable; a
  // second server on the same folder shares it. Throws std::runtime_error naming the file.
  static std::string EnsureIn(const std::filesystem::path& dir);

  // Whether `given` is `expected`, in time that does not depend on where they differ; an empty
  // `expected` matches nothing.
  static bool Matches(const std::string& expected, const std::string& given);
};

}  // namespace mw::server
