#pragma once
// Whether the device can reach a network at all, as the boot scene's server check asks before it talks to
// the server.
#include <optional>

namespace mw {

class Reachability {
 public:
  // True when the override says so, or without one when some non-loopback interface is up and running
  // with an IPv4 or IPv6 address. Safe from any thread.
  static bool IsReachable();
  // Forces the answer (play scripts and tests); std::nullopt goes back to asking the system.
  static void SetOverride(std::optional<bool> reachable);
  static std::optional<bool> Override();
};

}  // namespace mw
