#pragma once
// A loaded scene: a name and its root objects. Built off-line (not live) by the loader, then made
// live by the scene manager, which runs Awake on its active objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace mw {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();

  const std::string& name() const { return name_; }
  // File it was read from ("" for built-in scenes).
  const std::string& path() const { return path_; }
  void SetPath(std::string p) { path_ = std::move(p); }
  // Live scenes run: components awake, update and can be found.
  bool live() const { return live_; }
  void SetLive(bool live) { live_ = live; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Creates a new root object.
  GameObject* CreateRoot(std::string name);
  // Takes ownership of `root` as the last root.
  GameObject* AdoptRoot(std::unique_ptr<GameObject> root);
  // Gives up ownership of one root (reparenting, deletion).
  std::unique_ptr<GameObject> DetachRoot(GameObject* root);
  // Object by path "Root/Child" from the roots (inactive ones too); null when missing.
  GameObject* Find(const std::string& path) const;

 private:
  std::string name_;
  std::string path_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace mw
