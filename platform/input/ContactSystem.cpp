#include "platform/input/ContactSystem.h"

#include <vector>

#include "platform/input/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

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

void ContactSystem::Evaluate() {
  std::vector<Collider*> all;
  for (Scene* s : SceneManager::LoadedScenes())
    for (auto& root : s->roots()) root->GetComponentsInChildren<Collider>(all, false);
  std::vector<Entry> live;
  for (Collider* c : all) {
    if (!c->contacts || !c->IsLive()) continue;
    Entry e{c, c->gameObject()->layer(), {}, {}};
    c->WorldBounds(e.lo, e.hi);
    live.push_back(e);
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
