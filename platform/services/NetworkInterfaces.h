#pragma once
// What the system says of its network connections, for Reachability (the interfaces on the desktop,
// the browser's online flag on the web).
namespace mw {

class NetworkInterfaces {
 public:
  // True when some non-loopback interface is up and running with an IPv4 or IPv6 address (the web: the
  // browser believes it is online). Safe from any thread.
  static bool AnyUp();
};

}  // namespace mw
