/*
 * Connects coroutines to the scheduler by turning each co_await into a readiness test stored in
 * the shared RoutineState. The handle and the routine's promise meet in that state, while Routine
 * itself owns the coroutine frame until it is released.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/RoutineState.h"
#include "platform/core/Time.h"

namespace mw {

bool RoutineHandle::IsRunning() const {
  return state_ && !state_->done;
}

void RoutineHandle::Stop() {
  // Only sets the flag and does not destroy the frame, so a routine can stop itself while it is
  // running.
  if (state_) state_->done = true;
}

std::string RoutineHandle::name() const {
  return state_ ? state_->name : std::string();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // Clearing the source leaves one owner, so the frame is not destroyed twice.
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Suspend Routine::promise_type::SetReady(std::function<bool()> ready) {
  if (state) {
    state->ready = std::move(ready);
    state->suspended_frame = Time::frameCount();
  }
  return Suspend{true};
}

Suspend Routine::promise_type::await_transform(WaitSeconds w) {
  // The end time is fixed at the await: 1.5 seconds awaited at time 2.0 end at 3.5.
  double end = Time::time() + w.seconds;
  // tolerance: 1/60 s steps do not add up exactly
  return SetReady([end] { return Time::time() + 1e-7 >= end; });
}

Suspend Routine::promise_type::await_transform(WaitFrame) {
  return SetReady([] { return true; });
}

Suspend Routine::promise_type::await_transform(WaitUntil w) {
  return SetReady(std::move(w.condition));
}

Suspend Routine::promise_type::await_transform(const RoutineHandle& h) {
  if (!h.IsRunning()) return Suspend{false};
  auto st = h.state();
  if (state) st->waiters.push_back(state->self);
  // Capturing the shared pointer keeps the awaited state alive even if the caller's handle is
  // gone.
  return SetReady([st] { return st->done; });
}

Suspend Routine::promise_type::await_transform(Routine&& nested) {
  Component* owner = state ? state->owner : nullptr;
  std::string name = (state ? state->name : std::string("routine")) + "/nested";
  RoutineHandle h = RoutineScheduler::Start(owner, std::move(name), std::move(nested));
  // If the nested routine already finished inside Start, this does not suspend and the outer one
  // continues at once.
  return await_transform(h);
}

}  // namespace mw
