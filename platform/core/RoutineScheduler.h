#pragma once
// Runs every started routine: starts them synchronously, resumes them once per frame after their
// wait is over, and releases finished or stopped ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/RoutineState.h"

namespace mw {

class RoutineScheduler {
 public:
  // Runs `routine` up to its first wait and keeps it; owner may be null (a free routine).
  // A routine for an inactive owner is not started (log line), as a mobile engine refuses it.
  static RoutineHandle Start(Component* owner, std::string name, Routine routine);
  // Resumes, once, every routine whose wait is over; called once per frame by the engine.
  static void ResumeAll();
  // Stops every routine of `owner` (deactivation, destruction, StopAllRoutines).
  static void StopAllOf(const Component* owner);
  // Stops the routines of `owner` started under `name`.
  static void StopByName(const Component* owner, const std::string& name);
  // Releases the frames of finished and stopped routines that are not running.
  static void Sweep();
  // Stops and releases everything (engine shutdown, tests).
  static void Clear();
  // "owner-type/name" of every live routine, for debug dumps.
  static std::vector<std::string> Dump();
  // Number of live routines.
  static size_t Count();
  // Whether a routine that has not ended is owned by a component `of` accepts.
  static bool AnyLive(const std::function<bool(const Component* owner)>& of);

 private:
  static void Resume(const std::shared_ptr<RoutineState>& st);
  static inline std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace mw
