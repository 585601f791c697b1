/*
 * Picks the next pose, then leaves the turn to a routine that drives the target's rotation tween.
 * Change_Rotation checks target, tween and index before it changes any state, and Animate relies
 * on those checks.
 */
#include "gimmicks/ToggleRotation_Anime.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"
#include "platform/widgets/TweenRotation.h"

void ToggleRotation_Anime::Change_Rotation() {
  const std::string who = "ToggleRotation_Anime " + gameObject()->Path();
  if (!target_object || !target_object->GetComponent<mw::TweenRotation>()) {
    mw::Log::Warning(who + " needs a target_object with a TweenRotation");
    return;
  }
  const int count = static_cast<int>(change_rotation.size());
  // The count test keeps an empty list from wrapping, so change_rotation[0] exists whenever wrap
  // is true. With three poses, state 2 wraps to 0.
  const bool wrap = count > 0 && roll_state + 1 == count;
  if (!wrap && (roll_state < 0 || roll_state + 1 >= count)) {
    mw::Log::Warning(who + ": pose " + std::to_string(roll_state + 1) + " is outside its " +
                     std::to_string(count) + " poses");
    return;
  }
  // Saved before roll_state moves, because the normal step below uses it as the starting pose.
  pre_roll_state = roll_state;
  if (wrap) {
    roll_state = 0;
    StartRoutine("Animate", Animate(target_object->localEulerAngles, change_rotation[0]));
  } else {
    roll_state = roll_state + 1;
    // Starts from the listed pose, not from the target's present angles: the step from state 0
    // begins at pose 0 wherever the object stood.
    StartRoutine("Animate", Animate(change_rotation[pre_roll_state], change_rotation[roll_state]));
  }
}

mw::Routine ToggleRotation_Anime::Animate(mw::Vec3 from, mw::Vec3 to) {
  auto* tween = target_object->GetComponent<mw::TweenRotation>();
  tween->from = from;
  tween->to = to;
  // Rewinds after from and to are set, so the tween runs the whole new path.
  tween->ResetToBeginning();
  if (auto* collider = target_object->GetComponent<mw::Collider>()) collider->SetEnabled(false);
  tween->PlayForward();
  co_await mw::WaitSeconds{tween->duration};
  // Read again after the wait, because target_object may have been unset meanwhile.
  if (!target_object) co_return;
  if (auto* collider = target_object->GetComponent<mw::Collider>()) collider->SetEnabled(true);
}

void ToggleRotation_Anime::Register() {
  mw::TypeRegistry::Register<ToggleRotation_Anime>("ToggleRotation_Anime")
      .Field("roll_state", &ToggleRotation_Anime::roll_state)
      .Field("pre_roll_state", &ToggleRotation_Anime::pre_roll_state)
      .Field("target_object", &ToggleRotation_Anime::target_object)
      .Field("change_rotation", &ToggleRotation_Anime::change_rotation)
      .Method("Change_Rotation", &ToggleRotation_Anime::Change_Rotation);
}
