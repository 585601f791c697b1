#pragma once
// Book-keeping of one started routine, shared by the scheduler and the handles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace mw {

struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  std::string name;
  std::function<bool()> ready;  // what the routine waits for
  long suspended_frame = 0;     // never resumed in the frame it suspended in
  bool done = false;            // finished or stopped
  bool running = false;         // inside resume right now
  std::weak_ptr<RoutineState> self;
  // Routines waiting for this one to end: they resume in the same pass it finishes, as a routine
  // that yields to a nested one continues the moment the nested one is over.
  std::vector<std::weak_ptr<RoutineState>> waiters;
};

}  // namespace mw
