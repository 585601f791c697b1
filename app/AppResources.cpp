/*
 * Turns templates into live objects, and answers where overlays attach and whether a kept pointer
 * still belongs to a loaded scene. Instantiate loads a throwaway scene around the template, then
 * hands its first root to the parent or to a scene. The two lookups only walk scene roots and
 * change nothing.
 */
#include "app/AppResources.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

mw::GameObject* AppResources::Instantiate(const std::string& name, mw::GameObject* parent,
                                          mw::Vec3 local_position) {
  std::unique_ptr<mw::Scene> holder;
  try {
    // a one-object scene text places the template the way scene files do, overrides and all
    holder = mw::SceneLoader::LoadText("objects:\n  - prefab: \"" + name + "\"\n", "template " + name, name);
  } catch (const std::exception& e) {
    mw::Log::Error("template " + name + " cannot be instantiated: " + e.what());
    return nullptr;
  }
  if (!holder || holder->roots().empty()) {
    mw::Log::Error("template " + name + " is empty");
    return nullptr;
  }
  // The root has to leave holder first, because holder destroys its scene, with what that still
  // owns, on return.
  std::unique_ptr<mw::GameObject> object = holder->DetachRoot(holder->roots().front().get());
  object->localPosition = local_position;
  object->localEulerAngles = {0, 0, 0};
  if (parent) return parent->AdoptChild(std::move(object));
  mw::Scene* target = mw::SceneManager::ActiveScene();
  if (!target) target = mw::SceneManager::PersistentScene();
  return target->AdoptRoot(std::move(object));
}

mw::GameObject* AppResources::UiParent(mw::Scene* scene) {
  if (!scene) return nullptr;
  for (auto& root : scene->roots()) {
    // A UI root marked for destruction is passed over, so an overlay does not attach to something
    // about to vanish.
    if (root->destroyPending() || !root->HasOwnLayer() || root->layer() != mw::Layer::UI) continue;
    if (mw::GameObject* ui = root->Find("UI")) return ui;
    return root.get();
  }
  return nullptr;
}

namespace {
// Compares addresses and never dereferences object, which may be dangling when IsLive asks.
bool Contains(const mw::GameObject* node, const mw::GameObject* object) {
  if (node == object) return true;
  for (auto& child : node->children())
    if (Contains(child.get(), object)) return true;
  return false;
}
}  // namespace

bool AppResources::IsLive(const mw::GameObject* object) {
  if (!object) return false;
  // object is dereferenced only once its address has been found in a loaded tree.
  for (mw::Scene* scene : mw::SceneManager::LoadedScenes())
    for (auto& root : scene->roots())
      if (Contains(root.get(), object)) return !object->destroyPending();
  return false;
}
