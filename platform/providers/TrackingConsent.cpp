/*
 * Answers each consent request at once with false, showing no prompt.
 */
#include "platform/providers/TrackingConsent.h"

namespace mw {

bool TrackingConsent::HasPrompt() {
  return false;
}

void TrackingConsent::Request(const std::function<void(bool)>& done) {
  if (done) done(false);
}

}  // namespace mw
