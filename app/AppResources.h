#pragma once
// The application's resources: object templates (the prefabs under data/prefabs/) instantiated at run
// time, and the UI parent that boot-time overlays attach to.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace mw {
class Scene;
}

class AppResources {
 public:
  // Builds the template `name` and makes it a child of `parent` at `local_position` (a root of the
  // active scene when `parent` is null); its components awake at once. Null, with an error line naming
  // the template, when it is missing or broken.
  static mw::GameObject* Instantiate(const std::string& name, mw::GameObject* parent,
                                     mw::Vec3 local_position);
  // The child "UI" of the scene's UI root (its first root on the UI layer); the UI root itself when it
  // has no such child; null when the scene has no UI root.
  static mw::GameObject* UiParent(mw::Scene* scene);
  // True while `object` is part of a loaded scene and not marked for destruction (a pointer kept across
  // frames may outlive its scene).
  static bool IsLive(const mw::GameObject* object);
};
