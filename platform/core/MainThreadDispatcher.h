#pragma once
// Work handed to the main thread from any thread (ad callbacks arrive on the provider's threads); the frame
// loop runs it at the start of the next frame.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace mw {

class MainThreadDispatcher {
 public:
  // The dispatcher the frame loop drains.
  static MainThreadDispatcher& Instance();

  // Queues `work` to run on the main thread; safe from any thread, never runs it inline.
  void Post(std::function<void()> work);
  // Main thread, start of each frame: runs everything queued before this call, in posting order; work
  // posted meanwhile waits for the next Drain. A throwing item is logged and the rest still run. Returns
  // how many ran.
  size_t Drain();
  // Number of items waiting.
  size_t Pending() const;
  // Drops everything queued without running it (scene teardown in tests).
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace mw
