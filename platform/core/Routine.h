#pragma once
// Routines: C++20 coroutines owned by a component. Starting one runs it synchronously up to its first
// wait; the scheduler resumes it in a later frame once the wait is over. A routine dies with its owner
// (deactivated or destroyed), and can be stopped by handle or by the name it was started with.
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace mw {

class Component;
struct RoutineState;

// co_await WaitSeconds{1.5}: resume once that much game time has passed.
struct WaitSeconds {
  double seconds;
};
// co_await WaitFrame{}: resume in the next frame.
struct WaitFrame {};
// co_await WaitUntil{pred}: resume in the first later frame in which pred() is true.
// GCC 12 miscompiles a WaitUntil temporary whose lambda captures an object with a destructor (a
// std::string) by value inside the co_await: capture by reference or [this], or build the wait first
// (WaitUntil w{...}; co_await std::move(w);).
struct WaitUntil {
  std::function<bool()> condition;
};

// Anything with isDone() (web requests, scene loads) can be awaited until it is done.
template <class T>
concept Pollable = requires(const T& t) {
  { t.isDone() } -> std::convertible_to<bool>;
};

// A weak reference to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  // True while the routine has neither finished nor been stopped.
  bool IsRunning() const;
  // The opposite of IsRunning (so a handle can be awaited like any pollable).
  bool isDone() const { return !IsRunning(); }
  // Stops the routine; its frame is released after the current routine pass.
  void Stop();
  // The debug name it was started with.
  std::string name() const;
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// Awaiter that suspends or not; the promise has already recorded what to wait for.
struct Suspend {
  bool suspend = true;
  bool await_ready() const noexcept { return !suspend; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Suspend await_transform(WaitSeconds w);
    Suspend await_transform(WaitFrame w);
    Suspend await_transform(WaitUntil w);
    // Waits for a routine started elsewhere (no wait at all if it is over already).
    Suspend await_transform(const RoutineHandle& h);
    // Starts a nested routine on the same owner (synchronously, as always) and waits for its end.
    Suspend await_transform(Routine&& nested);
    // Waits until a shared pollable is done; the routine keeps it alive meanwhile.
    template <Pollable T>
    Suspend await_transform(const std::shared_ptr<T>& p) {
      if (!p || p->isDone()) return Suspend{false};
      return SetReady([p] { return p->isDone(); });
    }
    // Waits until a pollable that outlives the wait is done.
    template <Pollable T>
    requires(!std::is_same_v<std::remove_cv_t<T>, RoutineHandle>) Suspend await_transform(T& t) {
      if (t.isDone()) return Suspend{false};
      return SetReady([&t] { return t.isDone(); });
    }

   private:
    Suspend SetReady(std::function<bool()> ready);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  // Gives up ownership of the frame (the scheduler takes it).
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace mw
