#pragma once
// A scene object: a name, ordered children, an active flag, a local transform and components.
// Objects are owned by their parent, roots by their scene. Destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Math.h"

namespace mw {

class Scene;

enum class Layer { World, UI };

class GameObject {
 public:
  explicit GameObject(std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees; only z matters for a 2D game but all three are kept
  Vec3 localScale{1, 1, 1};

  // Own flag; SetActive fires OnEnable/OnDisable down the tree and stops routines of what goes inactive.
  bool activeSelf() const { return active_self_; }
  // Active itself and every ancestor.
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  // World or UI; set on an object, inherited by its descendants unless they set their own.
  Layer layer() const;
  void SetLayer(Layer layer) {
    layer_ = layer;
    layer_set_ = true;
  }
  bool HasOwnLayer() const { return layer_set_; }

  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Appends a new child and returns it.
  GameObject* AddChild(std::string child_name);
  // Takes ownership of `child` as the last child.
  GameObject* AdoptChild(std::unique_ptr<GameObject> child);
  // Moves this object under `new_parent` (null: becomes a root of its scene); keeps the world position
  // when asked.
  void SetParent(GameObject* new_parent, bool keep_world_position = false);
  // Index among its siblings.
  int SiblingIndex() const;
  // Child or descendant by a relative path "a/b/c" (inactive ones too); null when missing.
  GameObject* Find(const std::string& path) const;
  // First descendant (depth first, this object excluded) with this name; null when missing.
  GameObject* FindDeep(const std::string& child_name) const;
  // Path from the scene root, "Root/Child/Leaf".
  std::string Path() const;

  // Position through parents (translation, rotation about z and scale).
  Vec3 position() const;
  // Sets the local position so the world position becomes `world`.
  void SetPosition(Vec3 world);
  // Accumulated scale through parents.
  Vec3 lossyScale() const;
  // Accumulated z rotation through parents, degrees.
  float worldRotationZ() const;
  // Maps a local point to world space.
  Vec3 TransformPoint(Vec3 local) const;
  // Maps a world point to this object's local space.
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Adds a component; Awake runs at once if the object is active and loaded.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a component made elsewhere (the scene loader); same Awake rule as AddComponent.
  Component* Attach(std::unique_ptr<Component> component);
  // First component of type T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroy_pending_) return t;
    return nullptr;
  }
  // First component of type T on this object or a descendant (inactive ones when asked).
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  // Every component of type T on this object and its descendants.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroy_pending_) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, include_inactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks this object (and its subtree) for destruction at the end of the frame.
  static void Destroy(GameObject* object);
  // Marks one component for destruction at the end of the frame.
  static void Destroy(Component* component);
  // True once Destroy was called on it or an ancestor.
  bool destroyPending() const;
  // Moves this root object to the scene that survives scene changes.
  static void DontDestroyOnLoad(GameObject* object);

  // Engine-internal: destroys everything marked by Destroy (end of frame).
  static void FlushDestroyed();
  // Engine-internal: runs OnDestroy through the subtree and stops its routines (before deletion).
  void TearDown();
  // Engine-internal: runs Awake (and OnEnable) on components not yet awoken in an active subtree.
  void AwakeTree();
  // Engine-internal: set by the scene that owns this root.
  void SetSceneRoot(Scene* scene) { scene_ = scene; }
  // Engine-internal: detaches a child for deletion or reparenting.
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  // Engine-internal: removes a component now (the deferred-destroy pass).
  void RemoveComponentNow(Component* component);
  bool destroy_pending_ = false;

 private:
  void RefreshActive(bool parent_active, bool notify);

  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  Layer layer_ = Layer::World;
  bool layer_set_ = false;
};

}  // namespace mw
