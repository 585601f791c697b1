/*
 * Collects work from any thread under a mutex and runs it in batches on the thread that calls
 * Drain. Swapping the whole queue out keeps the lock short and fixes the batch, so work that posts
 * more cannot keep one Drain going forever.
 */
#include "platform/core/MainThreadDispatcher.h"

#include <exception>

#include "platform/core/Log.h"

namespace mw {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  static MainThreadDispatcher* dispatcher = new MainThreadDispatcher();  // threads may post during exit
  return *dispatcher;
}

void MainThreadDispatcher::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(work));
}

size_t MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(queue_);
  }
  // Run outside the lock: the work may post more.
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread work failed: ") + e.what());
    } catch (...) {
      Log::Error("main-thread work failed with an unknown exception");
    }
  }
  return batch.size();
}

size_t MainThreadDispatcher::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void MainThreadDispatcher::Clear() {
  // Declared before the lock and so destroyed after its release: destructors of captured objects
  // may call Post without deadlock.
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(mutex_);
  dropped.swap(queue_);
}

}  // namespace mw
