#pragma once
// The settings every new WebRequest takes (trust anchors, time-outs, body cap, the offline switch), the
// same whichever transfer backend the WebRequestPump has. Main thread only.
#include <chrono>
#include <cstddef>
#include <string>

namespace mw {

class WebRequestSettings {
 public:
  std::string ca_file;  // empty: the system's store (the browser's on the web)
  std::chrono::milliseconds connect_timeout{10000};
  std::chrono::milliseconds total_timeout{30000};
  static constexpr size_t kDefaultMaxBodyBytes = 4u << 20;
  size_t max_body_bytes = kDefaultMaxBodyBytes;
  bool offline = false;

  // The process's settings, changed through WebRequestPump's setters.
  static WebRequestSettings& Current();
};

}  // namespace mw
