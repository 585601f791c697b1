/*
 * Ties a component's enabled flag and routines to its object: callbacks depend on the object being
 * active, and routines are registered under the component's address, so the destructor stops them.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"

namespace mw {

Component::~Component() {
  RoutineScheduler::StopAllOf(this);
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored even when no callback fires; activation or awakening reads it later.
  if (!awoken_ || !game_object_ || !game_object_->activeInHierarchy()) return;
  if (on)
    OnEnable();
  else
    OnDisable();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && game_object_ && game_object_->activeInHierarchy() && !destroy_pending_;
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
  return RoutineScheduler::Start(this, std::move(name), std::move(routine));
}

void Component::StopRoutine(const std::string& name) {
  RoutineScheduler::StopByName(this, name);
}

void Component::StopAllRoutines() {
  RoutineScheduler::StopAllOf(this);
}

}  // namespace mw
