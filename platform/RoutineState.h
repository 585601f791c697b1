#pragma once
// Book-keeping of one started routine, shared by the scheduler and the handles.
#include <functional>
#include <string>

#include "platform/Routine.h"

namespace mw {

struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  std::string name;
  std::function<bool()> ready;  // what the routine waits for
  long suspended_frame = 0;     // never resumed in the frame it suspended in
  bool done = false;            // finished or stopped
  bool running = false;         // inside resume right now
};

}  // namespace mw
