/*
 * Keeps started routines in one shared list and drives their coroutine frames. Start runs a
 * routine up to its first wait, ResumeAll continues those whose wait is over, and both go through
 * Resume. Stopping only sets `done`; the frame itself is destroyed later by Sweep, which ResumeAll
 * runs at the end of its pass. A state can outlive its frame, because handles share it.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace mw {

RoutineHandle RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
  auto st = std::make_shared<RoutineState>();
  st->owner = owner;
  st->name = std::move(name);
  if (!routine.valid()) {
    st->done = true;
    return RoutineHandle(st);
  }
  if (owner &&
      (!owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->destroy_pending_)) {
    Log::Warning("routine " + st->name + " not started: its object is inactive");
    st->done = true;
    return RoutineHandle(st);  // `routine` frees the frame
  }
  st->handle = routine.Release();
  // The promise holds a plain pointer, so Sweep clears it before the frame goes.
  st->handle.promise().state = st.get();
  st->self = st;
  // Listed before the first resume, so a stop call made from inside the routine's own body already
  // finds it.
  routines_.push_back(st);
  Resume(st);
  return RoutineHandle(st);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& st) {
  st->ready = nullptr;
  st->running = true;
  st->handle.resume();
  st->running = false;
  auto& promise = st->handle.promise();
  if (promise.error) {
    std::exception_ptr e = promise.error;
    promise.error = nullptr;
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      Log::Error("routine " + st->name + " failed: " + ex.what());
    } catch (...) {
      Log::Error("routine " + st->name + " failed");
    }
    st->done = true;
  }
  if (st->handle.done()) {
    st->done = true;
    // whoever waits on this routine goes on now, in the same pass
    auto waiters = std::move(st->waiters);
    for (auto& w : waiters) {
      std::shared_ptr<RoutineState> ws = w.lock();
      // A waiter that is itself on the call stack must not be resumed again; ResumeAll picks it up
      // later.
      if (!ws || ws->done || ws->running || !ws->handle) continue;
      if (ws->ready && !ws->ready()) continue;
      Resume(ws);
    }
  }
}

void RoutineScheduler::ResumeAll() {
  long frame = Time::frameCount();
  size_t n = routines_.size();  // routines started during this pass wait for the next frame
  // The size is checked again each step because resumed code may shrink the list, for instance
  // through Clear.
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    // A copy, not a reference: a routine started during Resume may reallocate the list.
    std::shared_ptr<RoutineState> st = routines_[i];
    // A routine suspended in frame 7 is skipped while the frame is 7 and can go on from frame 8.
    if (st->done || st->running || st->suspended_frame >= frame) continue;
    if (st->ready && !st->ready()) continue;
    if (st->done) continue;  // the condition may have stopped it
    Resume(st);
  }
  Sweep();
}

// A null owner matches the free routines.
void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& st : routines_)
    if (st->owner == owner) st->done = true;
}

void RoutineScheduler::StopByName(const Component* owner, const std::string& name) {
  for (auto& st : routines_)
    if (st->owner == owner && st->name == name) st->done = true;
}

void RoutineScheduler::Sweep() {
  // Destroying a frame runs destructors of its locals, which may stop other routines: collect first.
  std::vector<std::shared_ptr<RoutineState>> dead;
  // Stable, so survivors keep their start order, which is also their resume order. A stopped
  // routine that is still running stays listed, since a frame must not be destroyed while it
  // executes.
  auto keep = std::stable_partition(routines_.begin(), routines_.end(),
                                    [](auto& st) { return !(st->done && !st->running); });
  dead.assign(std::make_move_iterator(keep), std::make_move_iterator(routines_.end()));
  routines_.erase(keep, routines_.end());
  for (auto& st : dead) {
    if (st->handle) {
      st->handle.promise().state = nullptr;
      st->handle.destroy();
      st->handle = nullptr;
    }
  }
}

void RoutineScheduler::Clear() {
  for (auto& st : routines_) st->done = true;
  Sweep();
}

std::vector<std::string> RoutineScheduler::Dump() {
  std::vector<std::string> out;
  for (auto& st : routines_)
    if (!st->done)
      out.push_back(
          (st->owner && st->owner->gameObject() ? st->owner->gameObject()->name : std::string("-")) + "/" +
          st->name);
  return out;
}

size_t RoutineScheduler::Count() {
  size_t n = 0;
  for (auto& st : routines_)
    if (!st->done) ++n;
  return n;
}

bool RoutineScheduler::AnyLive(const std::function<bool(const Component* owner)>& of) {
  for (auto& st : routines_)
    if (!st->done && of(st->owner)) return true;
  return false;
}

}  // namespace mw
