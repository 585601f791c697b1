/*
 * Opens a shared library at most once and publishes the outcome through atomics, whichever thread
 * gets there first. Load, the background worker and Settle all meet at the same once flag, so
 * latecomers block until LoadOnce ends.
 */
#include "platform/core/LazyLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace mw {

bool LazyLibrary::Load() {
  std::call_once(loading_, [this] { LoadOnce(); });
  return loaded_;
}

void LazyLibrary::LoadInBackground() {
  std::call_once(started_, [this] {
    // Set before the thread exists, so a later Settle loads the library itself if the worker has
    // not begun.
    in_background_.store(true, std::memory_order_release);
    std::thread([this] { Load(); }).detach();
  });
}

void LazyLibrary::Settle() {
  if (in_background_.load(std::memory_order_acquire)) Load();
}

void LazyLibrary::LoadOnce() {
  // lazy binding: only what is called gets bound, half the cost of loading a library
  struct Finished {
    LazyLibrary& lib;
    // Runs on the early return too; ready_ is stored first, so whoever sees finished_ also sees
    // the final ready_.
    ~Finished() {
      lib.ready_.store(lib.loaded_, std::memory_order_release);
      lib.finished_.store(true, std::memory_order_release);
    }
  } finished{*this};
  handle_ = dlopen(soname_, RTLD_LAZY | RTLD_LOCAL);
  if (!handle_) {
    Log::Warning(std::string(what_) + ": cannot load " + soname_ + " (" + dlerror() + ")");
    return;
  }
  bind_(*this);
  if (!all_bound_)
    Log::Warning(std::string(what_) + ": the " + soname_ + " found lacks functions the game needs");
  loaded_ = all_bound_;
}

void* LazyLibrary::Symbol(const char* name) {
  void* symbol = dlsym(handle_, name);
  all_bound_ = all_bound_ && symbol;
  return symbol;
}

}  // namespace mw
#endif
