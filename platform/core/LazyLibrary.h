#pragma once
// A shared library the program does not link but opens the first time it is needed, so the dynamic
// loader does not map and relocate it (and what it brings) before main. The functions the game calls
// are then defined by the game itself (see HttpStack, MixerLibrary, ImageLibrary) and reach the
// library's through pointers bound on the first call. Desktop builds only: the web links everything.
#include <atomic>
#include <mutex>
#include <type_traits>

namespace mw {

// An instance lives as long as the program (a namespace-scope object): a worker started by
// LoadInBackground may still be using it after everything else is done.
class LazyLibrary {
 public:
  // Binds every function the game calls through Bind; run once, when the library has been opened.
  using Binder = void (*)(LazyLibrary&);

  // `soname` is opened on the first Load; `what` names it in the warnings; `bind` binds its functions.
  constexpr LazyLibrary(const char* soname, const char* what, Binder bind)
      : soname_(soname), what_(what), bind_(bind) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // Opens the library and binds its functions if not yet done (waiting for a load under way on
  // another thread); false when it or one of the functions is missing (a warning says which).
  bool Load();
  // Starts Load on a worker thread (once).
  void LoadInBackground();
  // Whether a load has finished with every function bound; never waits and never starts one.
  bool Ready() const { return ready_.load(std::memory_order_acquire); }
  // Waits for the load a LoadInBackground started to end (nothing when none was started), so that no
  // worker is still loading when the program exits.
  void Settle();
  // Whether a load has been tried to its end (Ready says how it went); never waits.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

  // For the binder: sets `fn` to the library's function `name` (null, and Load false, when missing).
  template <class Fn>
  void Bind(Fn*& fn, const char* name) {
    fn = reinterpret_cast<Fn*>(Symbol(name));
  }

 private:
  void LoadOnce();
  void* Symbol(const char* name);

  const char* soname_;
  const char* what_;
  Binder bind_;
  void* handle_ = nullptr;
  bool all_bound_ = true;
  bool loaded_ = false;
  std::atomic<bool> ready_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> in_background_{false};
  std::once_flag loading_;
  std::once_flag started_;
};

}  // namespace mw
