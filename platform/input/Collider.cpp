/*
 * Keeps a registry of existing colliders by serial number, and supplies the box geometry and
 * callback delivery that contacts, hit tests and pointer handling build on. A collider registers
 * itself when built and drops out in its destructor, so a kept serial can be looked up later where
 * a kept pointer could dangle. The geometry gets its box from the subclass through LocalBox and
 * moves between local and layer space with the object's transform.
 */
#include "platform/input/Collider.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace mw {
namespace {
// Leaked on purpose so that colliders deleted during static destruction still find it.
std::unordered_map<uint64_t, Collider*>& Live() {
  static auto* live = new std::unordered_map<uint64_t, Collider*>;
  return *live;
}
// Starts at 1, which leaves 0 free to mean "no collider", as PointerDispatcher uses it.
uint64_t next_serial = 1;
}  // namespace

Collider::Collider() : serial_(next_serial++) {
  Live()[serial_] = this;
}

Collider::~Collider() {
  Live().erase(serial_);
}

Collider* Collider::FromSerial(uint64_t serial) {
  auto it = Live().find(serial);
  return it == Live().end() ? nullptr : it->second;
}

void Collider::CollectContactTakers(std::vector<Collider*>& out) {
  for (const auto& entry : Live())
    if (entry.second->contacts) out.push_back(entry.second);
}

void Collider::CollectLive(std::vector<Collider*>& out) {
  const size_t first = out.size();
  for (const auto& entry : Live())
    if (entry.second->IsLive()) out.push_back(entry.second);
  // The map has no useful order, but serials grow with each construction, so ascending serial is
  // oldest first. Entries the caller already had in `out` stay where they were.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
}

bool Collider::IsLive() const {
  GameObject* o = gameObject();
  return o && awoken_ && enabled() && !destroy_pending_ && o->activeInHierarchy() && !o->destroyPending();
}

bool Collider::ContainsPoint(Vec2 point) const {
  GameObject* o = gameObject();
  if (!o) return false;
  Vec3 s = o->lossyScale();
  // A zero scale cannot be inverted, so this must come before InverseTransformPoint.
  if (s.x == 0 || s.y == 0) return false;
  Vec3 center, size;
  LocalBox(center, size);
  float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
  if (hw == 0 || hh == 0) return false;
  // The point goes into the box's space, not the box into the layer's, so a rotated box needs only
  // a plain range check. Edges count as inside: a width of 100 around 0 accepts a local x of 50.
  Vec3 local = o->InverseTransformPoint({point.x, point.y, o->position().z});
  return std::fabs(local.x - center.x) <= hw && std::fabs(local.y - center.y) <= hh;
}

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
  GameObject* o = gameObject();
  Vec3 center, size;
  LocalBox(center, size);
  Vec3 h{size.x / 2, size.y / 2, size.z / 2};
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the side on one axis: i = 5 (binary 101) is +x, -y, +z.
    Vec3 corner{center.x + (i & 1 ? h.x : -h.x), center.y + (i & 2 ? h.y : -h.y),
                center.z + (i & 4 ? h.z : -h.z)};
    Vec3 w = o ? o->TransformPoint(corner) : corner;
    if (first) {
      min = max = w;
      first = false;
      continue;
    }
    min = {std::min(min.x, w.x), std::min(min.y, w.y), std::min(min.z, w.z)};
    max = {std::max(max.x, w.x), std::max(max.y, w.y), std::max(max.z, w.z)};
  }
}

void Collider::Notify(uint64_t serial, const std::function<void(Component*)>& fn) {
  auto still_there = [serial]() -> GameObject* {
    Collider* c = FromSerial(serial);
    GameObject* o = c ? c->gameObject() : nullptr;
    return o && o->activeInHierarchy() && !o->destroyPending() ? o : nullptr;
  };
  GameObject* o = still_there();
  if (!o) return;
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (c->destroy_pending_ || !c->awoken_) continue;
    fn(c);
    // The callback may have deleted the object, so it is looked up again by serial and `o` is only
    // compared, not dereferenced, until it is known to be there.
    if (still_there() != o) return;
  }
}

void Collider::Register() {
  TypeRegistry::Register<Collider>("Collider")
      .Field("contacts", &Collider::contacts)
      .Field("picture", &Collider::picture)
      .Field("beyond_picture", &Collider::beyond_picture);
}

}  // namespace mw
