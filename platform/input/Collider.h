#pragma once
// Base of the box colliders that taps and contacts use. A collider takes part while it is enabled (the
// Component flag: "switch the collider off") and its object is active and not being destroyed. Which
// camera hits it follows its object's layer: UI-layer colliders are hit through the UI camera, world-layer
// ones by the main camera's ray.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Takes part in contacts (ContactSystem); off by default so that only the pieces and slots that care
  // pay for the pair checks.
  bool contacts = false;
  // Scene data the scene linter reads (the game does not): the object whose sprite this tap area belongs
  // to when that is not its own object's, and a tap area placed off its picture on purpose.
  GameObject* picture = nullptr;
  bool beyond_picture = false;

  // A number no other collider of this run has; stays valid as a key after the collider is gone.
  uint64_t serial() const { return serial_; }
  // The collider with that serial, or null once it has been deleted.
  static Collider* FromSerial(uint64_t serial);
  // Appends every collider that exists now and has `contacts` set, in no particular order (a visit of
  // the colliders themselves, not of the object tree).
  static void CollectContactTakers(std::vector<Collider*>& out);
  // Appends every live collider, oldest first.
  static void CollectLive(std::vector<Collider*>& out);

  // The box in the object's own space: centre and full size (a 2D box has zero depth).
  virtual void LocalBox(Vec3& center, Vec3& size) const = 0;

  // Enabled, awake, and on an active object that is not being destroyed.
  bool IsLive() const;
  // The point (x, y of the layer's space: UI pixels or world units) lies inside the box, with the
  // object's scale and z rotation applied exactly; an object scaled to zero contains nothing.
  bool ContainsPoint(Vec2 point) const;
  // Axis-aligned bounds of the box in the layer's space after scale and z rotation.
  void WorldBounds(Vec3& min, Vec3& max) const;

  // Calls `fn` on every live component of the object of collider `serial` (disabled ones too, as
  // messages reach them on mobile engines), stopping as soon as that object goes inactive, is marked for
  // destruction or the collider is deleted by a callback.
  static void Notify(uint64_t serial, const std::function<void(Component*)>& fn);

  static void Register();

 private:
  uint64_t serial_;
};

}  // namespace mw
