/*
 * Maintains the object tree, where a parent owns its children and a root is owned by its scene,
 * and keeps a cached active flag in step with it. Changes of activity, parent or components lead
 * to Awake, OnEnable and OnDisable calls only while the scene is live; before that only the state
 * changes. Destroy merely marks and queues, and FlushDestroyed later runs the teardown callbacks
 * and frees the memory. Since callbacks can change the tree, the loops around them use indexes and
 * check the flags again.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace mw {
namespace {
std::vector<GameObject*>& PendingObjects() {
  static std::vector<GameObject*> pending;
  return pending;
}
std::vector<Component*>& PendingComponents() {
  static std::vector<Component*> pending;
  return pending;
}
Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  // Turns counterclockwise about z and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

Layer GameObject::layer() const {
  // The nearest object with a layer of its own wins, starting with this one, so children inherit
  // until they set theirs.
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->layer_set_) return o->layer_;
  return Layer::World;
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  // Only the root's pointer counts; AdoptChild clears it on objects that gain a parent.
  return o->scene_;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  RefreshActive(parent_active, true);
}

void GameObject::RefreshActive(bool parent_active, bool notify) {
  bool now = parent_active && active_self_;
  bool was = active_in_hierarchy_;
  // Stored before any callback runs, so Awake, OnEnable and OnDisable already see the new state.
  active_in_hierarchy_ = now;
  Scene* sc = notify ? scene() : nullptr;
  bool live = sc && sc->live();
  if (was != now && live) {
    if (now) {
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroy_pending_) continue;
        // Components of an object that was inactive when its scene went live get their Awake here,
        // on first activation.
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
        // Awake may have switched the object off again, so the flag is read afresh.
        if (c->enabled() && active_in_hierarchy_) c->OnEnable();
      }
    } else {
      for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Deactivating the object stops routines, unlike disabling a single component, which
        // leaves them running.
        RoutineScheduler::StopAllOf(c);
        if (c->awoken_ && c->enabled()) c->OnDisable();
      }
    }
  }
  // Children come after their parent's callbacks and take the flag as those left it.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(active_in_hierarchy_, notify);
}

GameObject* GameObject::AddChild(std::string child_name) {
  return AdoptChild(std::make_unique<GameObject>(std::move(child_name)));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->scene_ = nullptr;
  children_.push_back(std::move(child));
  Scene* sc = scene();
  bool was = raw->active_in_hierarchy_;
  // Updates the flags silently. AwakeTree below then handles components that were never awake,
  // while those already awake get no OnEnable or OnDisable from a move.
  raw->RefreshActive(active_in_hierarchy_, false);
  if (sc && sc->live()) {
    if (raw->active_in_hierarchy_)
      raw->AwakeTree();
    else if (was) {
      // went inactive by joining an inactive parent: its routines stop like any deactivation
      std::vector<Component*> comps;
      raw->GetComponentsInChildren<Component>(comps, true);
      for (Component* c : comps) RoutineScheduler::StopAllOf(c);
    }
  }
  return raw;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void GameObject::SetParent(GameObject* new_parent, bool keep_world_position) {
  // A null parent is a no-op only for an object that is already a scene root; one without parent
  // or scene goes on to the error below.
  if (new_parent == parent_ && (new_parent || scene_)) return;
  for (GameObject* p = new_parent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent: " + name + " cannot become a child of its own descendant");
      return;
    }
  // World position and scene are both read before detaching, as they are found through the parent
  // link that DetachChild clears.
  Vec3 world = position();
  std::unique_ptr<GameObject> self;
  Scene* old_scene = scene();
  if (parent_)
    self = parent_->DetachChild(this);
  else if (scene_)
    self = scene_->DetachRoot(this);
  else {
    Log::Error("SetParent: " + name + " has no owner");
    return;
  }
  if (new_parent)
    new_parent->AdoptChild(std::move(self));
  else
    (old_scene ? old_scene : SceneManager::ActiveScene())->AdoptRoot(std::move(self));
  if (keep_world_position) SetPosition(world);
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  // Each pass matches one path part among direct children: "a/b" finds a, then b under it. A part
  // without a match makes the result null, and among equal names the first child wins.
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name == part && !c->destroy_pending_) {
        next = c.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::FindDeep(const std::string& child_name) const {
  // Depth first, so a match below the first child is returned before a match that is the second
  // child itself.
  for (auto& c : children_) {
    if (c->name == child_name && !c->destroy_pending_) return c.get();
    if (GameObject* g = c->FindDeep(child_name)) return g;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then move. With scale 2, rotation 90 and position (5, 0), the point (1, 0)
  // becomes (2, 0), then (0, 2), then (5, 2).
  Vec3 p{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
  p = Rotate(p, localEulerAngles.z) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse, outermost ancestor first: (5, 2) in that example goes to (0,
  // 2), (2, 0) and back to (1, 0).
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition, -localEulerAngles.z);
  // A zero scale has no inverse, so that axis yields 0 instead of infinity.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(p.x, localScale.x), div(p.y, localScale.y), div(p.z, localScale.z)};
}

Vec3 GameObject::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(Vec3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale;
  // Multiplies scales axis by axis and ignores rotation, so it is exact only when no rotated
  // object sits under an unevenly scaled one.
  for (GameObject* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

float GameObject::worldRotationZ() const {
  float r = localEulerAngles.z;
  for (GameObject* p = parent_; p; p = p->parent_) r += p->localEulerAngles.z;
  return r;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->game_object_ = this;
  components_.push_back(std::move(component));
  Scene* sc = scene();
  // When the scene is not live or the object is inactive, Awake is left to AwakeTree or
  // RefreshActive.
  if (sc && sc->live() && active_in_hierarchy_ && !raw->awoken_) {
    raw->awoken_ = true;
    raw->Awake();
    if (!raw->destroy_pending_ && raw->enabled() && active_in_hierarchy_) raw->OnEnable();
  }
  return raw;
}

void GameObject::AwakeTree() {
  if (!active_in_hierarchy_ || destroy_pending_) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Skipping awake components makes the walk repeatable, for instance when a subtree moves to a
    // new parent.
    if (c->awoken_ || c->destroy_pending_) continue;
    c->awoken_ = true;
    c->Awake();
    if (!c->destroy_pending_ && c->enabled() && active_in_hierarchy_) c->OnEnable();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->AwakeTree();
}

bool GameObject::destroyPending() const {
  // An object is also going when an ancestor is, although only the ancestor carries the mark.
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->destroy_pending_) return true;
  return false;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroy_pending_) return;
  // The mark keeps an object from being queued twice. Its memory stays valid until FlushDestroyed.
  object->destroy_pending_ = true;
  PendingObjects().push_back(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroy_pending_) return;
  component->destroy_pending_ = true;
  PendingComponents().push_back(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects: " + object->Path());
    return;
  }
  SceneManager::MoveToPersistent(object);
}

void GameObject::TearDown() {
  // Children are torn down first, so a parent's OnDestroy runs after those of its whole subtree.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->TearDown();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    RoutineScheduler::StopAllOf(c);
    // A component that never had Awake gets neither OnDisable nor OnDestroy.
    if (c->awoken_) {
      if (c->enabled() && active_in_hierarchy_) c->OnDisable();
      c->OnDestroy();
    }
  }
}

void GameObject::RemoveComponentNow(Component* component) {
  auto it =
      std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
  if (it == components_.end()) return;
  RoutineScheduler::StopAllOf(component);
  if (component->awoken_) component->OnDestroy();
  RoutineScheduler::Sweep();
  components_.erase(it);
}

void GameObject::FlushDestroyed() {
  // OnDestroy may destroy more; loop until nothing new is queued.
  while (!PendingObjects().empty() || !PendingComponents().empty()) {
    std::vector<Component*> comps;
    // Takes the current batch, so anything destroyed from a callback lands in the emptied queue
    // and is handled by the next pass.
    comps.swap(PendingComponents());
    for (Component* c : comps) {
      GameObject* owner = c->gameObject();
      // a component whose object goes too is handled with the object
      bool object_going = false;
      for (GameObject* o = owner; o; o = o->parent_)
        if (o->destroy_pending_) object_going = true;
      if (!object_going) owner->RemoveComponentNow(c);
    }
    std::vector<GameObject*> objs;
    objs.swap(PendingObjects());
    // drop objects whose ancestor is also going: they go with it
    std::vector<GameObject*> tops;
    for (GameObject* o : objs) {
      bool covered = false;
      for (GameObject* p = o->parent_; p; p = p->parent_)
        if (p->destroy_pending_) covered = true;
      // If a parent and its child are both queued, only the parent is kept; deleting it frees the
      // child, whose pointer must not be used afterwards.
      if (!covered) tops.push_back(o);
    }
    // Every object of the batch is torn down before the first is freed, so an OnDestroy can still
    // reach the others.
    for (GameObject* o : tops) o->TearDown();
    RoutineScheduler::Sweep();
    for (GameObject* o : tops) {
      std::unique_ptr<GameObject> owned;
      if (o->parent_)
        owned = o->parent_->DetachChild(o);
      else if (o->scene_)
        owned = o->scene_->DetachRoot(o);
      // `owned` deletes the subtree here
    }
  }
}

}  // namespace mw
