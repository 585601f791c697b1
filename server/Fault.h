#pragma once

#include <string>

namespace mw::server {

// One test fault that the server plays on a request instead of, or around, its normal answer.
struct Fault {
  enum class Kind {
    kNone,       // answer normally
    kDelay,      // wait `ms`, then answer normally
    kStatus,     // answer `code` with a short text body; the endpoint does not run
    kMalformed,  // run the endpoint, then send only the first half of its body
    kEmpty,      // run the endpoint, then send its status with an empty body
    kStall,      // accept and send nothing until the switch is cleared or the peer goes away
  };

  Kind kind = Kind::kNone;
  int ms = 0;
  int code = 0;

  // Builds a fault from its control words ("delay", "status", ...); throws std::invalid_argument
  // naming the bad word or number.
  static Fault Parse(const std::string& kind, const std::string& ms, const std::string& code);

  // The control word of `kind`, as Parse reads it.
  static const char* KindName(Kind kind);

  // Same kind, delay and code.
  bool operator==(const Fault&) const = default;
};

}  // namespace mw::server
