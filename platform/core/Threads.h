#pragma once
// Whether this build may start threads: the web build has none, and whatever a worker would do there
// is done on the frame thread instead (chosen at build time).
namespace mw {

class Threads {
 public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool available = false;
#else
  static constexpr bool available = true;
#endif
};

}  // namespace mw
