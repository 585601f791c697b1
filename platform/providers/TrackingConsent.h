#pragma once
// The tracking-consent prompt of platforms that have one. This platform has none: asking completes at
// once with consent not needed.
#include <functional>

namespace mw {

class TrackingConsent {
 public:
  // True when the platform shows a consent prompt (never here).
  static bool HasPrompt();
  // Asks for consent and calls `done` (at once here, on the calling thread) with whether tracking may run.
  static void Request(const std::function<void(bool allowed)>& done);
};

}  // namespace mw
