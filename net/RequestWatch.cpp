/*
 * Polls a web request once per frame and reports a time-out through the caller's flag and
 * callback.
 */
#include "net/RequestWatch.h"

#include "platform/core/Time.h"

mw::Routine RequestWatch::Watch(std::shared_ptr<mw::WebRequest> www, double timeout, bool* is_timeout,
                                std::function<void()> on_timeout) {
  const double started = mw::Time::time();
  *is_timeout = false;
  // A request that is already done skips the loop, so even a timeout of 0 leaves the flag false.
  while (!www->isDone()) {
    if (mw::Time::time() - started >= timeout) {
      *is_timeout = true;
      if (on_timeout) on_timeout();
      break;
    }
    co_await mw::WaitFrame{};
  }
  co_await mw::WaitFrame{};
}
