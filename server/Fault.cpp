/*
 * Turns the control words of a test fault into a checked Fault, and a kind back into its word.
 * Parse picks the kind first and reads a number only for the kinds that use one, so a stray "ms"
 * beside "status" is ignored. Bad input ends in std::invalid_argument, so the caller never
 * receives a half-filled Fault.
 */
#include "server/Fault.h"

#include <charconv>
#include <stdexcept>

namespace mw::server {
namespace {

int ParseNumber(const std::string& text, const char* what, int min, int max) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr != end rejects trailing text such as "12x", and ec catches overflow as well as
  // non-numbers; a leading space or plus sign is refused too.
  if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
    throw std::invalid_argument(std::string(what) + " must be a whole number from " + std::to_string(min) +
                                " to " + std::to_string(max) + ", not \"" + text + "\"");
  }
  return value;
}

}  // namespace

Fault Fault::Parse(const std::string& kind, const std::string& ms, const std::string& code) {
  Fault fault;
  if (kind == "none") {
    fault.kind = Kind::kNone;
  } else if (kind == "delay") {
    fault.kind = Kind::kDelay;
    fault.ms = ParseNumber(ms, "ms", 0, 600000);
  } else if (kind == "status") {
    fault.kind = Kind::kStatus;
    fault.code = ParseNumber(code, "code", 200, 599);
  } else if (kind == "malformed") {
    fault.kind = Kind::kMalformed;
  } else if (kind == "empty") {
    fault.kind = Kind::kEmpty;
  } else if (kind == "stall") {
    fault.kind = Kind::kStall;
  } else {
    throw std::invalid_argument("unknown fault \"" + kind +
                                "\" (expected none, delay, status, malformed, empty or stall)");
  }
  return fault;
}

const char* Fault::KindName(Kind kind) {
  switch (kind) {
    case Kind::kNone:
      return "none";
    case Kind::kDelay:
      return "delay";
    case Kind::kStatus:
      return "status";
    case Kind::kMalformed:
      return "malformed";
    case Kind::kEmpty:
      return "empty";
    case Kind::kStall:
      return "stall";
  }
  // Reached only for a value outside the enumerators.
  return "none";
}

}  // namespace mw::server
