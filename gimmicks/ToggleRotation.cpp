/*
 * Steps roll_state through the pose list and writes the chosen angles straight to the target, with
 * no tween between.
 */
#include "gimmicks/ToggleRotation.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

void ToggleRotation::Change_Rotation() {
  const int count = static_cast<int>(change_rotation.size());
  // With three poses the state runs 0, 1, 2, 0; with one pose it stays at 0.
  const int next = roll_state + 1 == count ? 0 : roll_state + 1;
  // Also catches an empty list and a roll_state set out of range in the scene.
  if (next < 0 || next >= count) {
    mw::Log::Warning("ToggleRotation " + gameObject()->Path() + ": pose " + std::to_string(next) +
                     " is outside its " + std::to_string(count) + " poses");
    return;
  }
  roll_state = next;
  mw::GameObject* target = target_object ? target_object : gameObject();
  target->localEulerAngles = change_rotation[roll_state];
}

void ToggleRotation::Register() {
  mw::TypeRegistry::Register<ToggleRotation>("ToggleRotation")
      .Field("roll_state", &ToggleRotation::roll_state)
      .Field("target_object", &ToggleRotation::target_object)
      .Field("change_rotation", &ToggleRotation::change_rotation)
      .Method("Change_Rotation", &ToggleRotation::Change_Rotation);
}
