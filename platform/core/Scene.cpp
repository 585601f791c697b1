/*
 * Owns the root objects of a scene and looks objects up by path from them. An object adopted into
 * a live scene is awakened at once, after it has its scene and its place in the list.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace mw {

Scene::~Scene() {
  roots_.clear();
}

GameObject* Scene::CreateRoot(std::string n) {
  return AdoptRoot(std::make_unique<GameObject>(std::move(n)));
}

GameObject* Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  raw->SetSceneRoot(this);
  roots_.push_back(std::move(root));
  if (live_ && raw->activeInHierarchy()) raw->AwakeTree();
  return raw;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  out->SetSceneRoot(nullptr);
  return out;
}

// "A/B/C" looks for a root "A", then for "B/C" below it. Roots may share a name: if the first
// lacks the rest, the next is tried.
GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name != head || r->destroyPending()) continue;
    if (slash == std::string::npos) return r.get();
    if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

}  // namespace mw
