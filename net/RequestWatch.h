#pragma once
// The time-out rule every server request of the library is watched by: checked once per frame against
// game time, ending one frame after the request is done or the time is up. It never cancels the
// request; the caller releases it.
#include <functional>
#include <memory>

#include "platform/core/Routine.h"
#include "platform/services/WebRequest.h"

class RequestWatch {
 public:
  // Clears `*is_timeout`, then watches `www`: once it is done, waits one frame and ends; once `timeout`
  // seconds have passed with it still running, sets `*is_timeout`, calls `on_timeout` (if any), waits
  // one frame and ends. `is_timeout` must outlive the routine.
  static mw::Routine Watch(std::shared_ptr<mw::WebRequest> www, double timeout, bool* is_timeout,
                           std::function<void()> on_timeout = {});
};
