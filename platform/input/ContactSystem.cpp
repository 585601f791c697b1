#include "platform/input/ContactSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Collider.h"

namespace mw {
namespace {
struct Entry {
  Collider* collider;
  Layer layer;
  Vec3 lo, hi;
};

bool Overlap(const Entry& a, const Entry& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y && a.lo.z <= b.hi.z &&
         b.lo.z <= a.hi.z;
}

std::pair<uint64_t, uint64_t> Key(uint64_t a, uint64_t b) {
  return a < b ? std::pair{a, b} : std::pair{b, a};
}

template <class Fn>
void Both(uint64_t a, uint64_t b, Fn fn) {
  if (Collider* cb = Collider::FromSerial(b)) Collider::Notify(a, [&](Component* c) { fn(c, cb); });
  if (Collider* ca = Collider::FromSerial(a)) Collider::Notify(b, [&](Component* c) { fn(c, ca); });
}
}  // namespace

void ContactSystem::Install() {
  Uninstall();
  touching_.clear();
  hook_ = Engine::AddHook(EnginePhase::AfterUpdate, "contacts", [] { Evaluate(); });
}

void ContactSystem::Uninstall() {
  if (hook_) Engine::RemoveHook(hook_);
  hook_ = 0;
}

// Where an object sits in the loaded scenes, for sorting: scene, root, then each child index plus one
// down to it (so that 0, the place of the object's own components, sorts before its children). Empty
// when it is in no loaded scene.
std::vector<size_t> HierarchyPlace(const GameObject* o, const std::vector<Scene*>& scenes) {
  std::vector<size_t> place;
  const GameObject* top = o;
  for (; top->parent(); top = top->parent()) {
    const auto& siblings = top->parent()->children();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == top) place.push_back(i + 1);
  }
  const auto& at = std::find(scenes.begin(), scenes.end(), top->scene());
  if (at == scenes.end()) return {};
  const auto& roots = (*at)->roots();
  size_t root = 0;
  while (root < roots.size() && roots[root].get() != top) ++root;
  if (root == roots.size()) return {};
  place.push_back(root);
  place.push_back(static_cast<size_t>(at - scenes.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

void ContactSystem::Evaluate() {
  // Colliders that ask for contacts are few; they are found without walking the object tree.
  static std::vector<Collider*> takers;
  takers.clear();
  Collider::CollectContactTakers(takers);
  std::vector<Entry> live;
  for (Collider* c : takers)
    if (c->IsLive()) live.push_back(Entry{c, c->gameObject()->layer(), {}, {}});
  if (live.size() < 2 && touching_.empty()) return;
  if (!live.empty()) {
    // only colliders of loaded scenes count, in hierarchy order (components in their object's order)
    const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    std::vector<std::pair<std::vector<size_t>, Entry>> placed;
    for (const Entry& e : live) {
      std::vector<size_t> place = HierarchyPlace(e.collider->gameObject(), scenes);
      if (place.empty()) continue;
      const auto& components = e.collider->gameObject()->components();
      place.push_back(0);
      for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == e.collider) place.push_back(i);
      placed.emplace_back(std::move(place), e);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    live.clear();
    for (auto& [place, e] : placed) {
      e.collider->WorldBounds(e.lo, e.hi);
      live.push_back(e);
    }
  }

  // pairs in hierarchy order, the earlier collider first
  std::vector<std::pair<uint64_t, uint64_t>> now;
  std::set<std::pair<uint64_t, uint64_t>> now_keys;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j)
      if (live[i].layer == live[j].layer && Overlap(live[i], live[j])) {
        now.emplace_back(live[i].collider->serial(), live[j].collider->serial());
        now_keys.insert(Key(now.back().first, now.back().second));
      }

  std::set<std::pair<uint64_t, uint64_t>> before;
  before.swap(touching_);
  for (auto& [a, b] : before)
    if (!now_keys.count({a, b})) Both(a, b, [](Component* c, Collider* other) { c->OnContactExit(other); });
  for (auto& [a, b] : now) {
    bool lasting = before.count(Key(a, b)) > 0;
    if (lasting)
      Both(a, b, [](Component* c, Collider* other) { c->OnContactStay(other); });
    else
      Both(a, b, [](Component* c, Collider* other) { c->OnContactEnter(other); });
    touching_.insert(Key(a, b));
  }
}

}  // namespace mw
