/*
 * Converts between design-screen pixels and the space of a world or UI camera, and picks the
 * camera that serves each. Ordinary cameras enter a shared list when built and leave it when
 * destroyed. Main and UI take the first usable camera from that list, else a built-in one that has
 * no object and stays out of it. Both conversions rest on Position and PixelsPerUnit, so in x and
 * y they undo each other.
 */
#include "platform/input/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeRegistry.h"

namespace mw {
namespace {
constexpr float kHalfWidth = Screen::kDesignWidth / 2.0f;
constexpr float kHalfHeight = Screen::kDesignHeight / 2.0f;  // of the design band: fixes the scale

// The design screen's centre line, which a taller design screen moves down.
float HalfScreenHeight() {
  return Screen::DesignHeight() / 2.0f;
}

// Leaked on purpose: cameras may outlive static destruction order (the built-in ones never die).
std::vector<Camera*>& Live() {
  static auto* cams = new std::vector<Camera*>;
  return *cams;
}

// The list keeps construction order, so of several usable cameras of one kind the earliest built
// wins.
Camera* FirstLive(bool ui) {
  for (Camera* c : Live())
    if (c->ui == ui && c->awoken_ && c->isActiveAndEnabled() && !c->gameObject()->destroyPending()) return c;
  return nullptr;
}
}  // namespace

Camera::Camera() {
  Live().push_back(this);
}

Camera::Camera(BuiltIn, bool is_ui)
    : orthographic_size(is_ui ? kHalfHeight : 9.6f), ui(is_ui), built_in_(true) {}

Camera::~Camera() {
  if (built_in_) return;
  auto& v = Live();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::Main() {
  if (Camera* c = FirstLive(false)) return c;
  static Camera* fallback = new Camera(BuiltIn{}, false);
  return fallback;
}

Camera* Camera::UI() {
  if (Camera* c = FirstLive(true)) return c;
  static Camera* fallback = new Camera(BuiltIn{}, true);
  return fallback;
}

Vec3 Camera::Position() const {
  return gameObject() ? gameObject()->position() : Vec3{};
}

// Measured against the fixed half band, so a taller screen does not zoom: 960 / 9.6 gives 100
// pixels per unit. The result stays above zero, which ScreenToWorld needs to divide by it.
float Camera::PixelsPerUnit() const {
  float size = orthographic_size > 0 ? orthographic_size : (ui ? kHalfHeight : 9.6f);
  return kHalfHeight / size;
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec3 c = Position();
  float ppu = PixelsPerUnit();
  return {kHalfWidth + (world.x - c.x) * ppu, HalfScreenHeight() - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const {
  Vec3 c = Position();
  float ppu = PixelsPerUnit();
  return {c.x + (screen.x - kHalfWidth) / ppu, c.y - (screen.y - HalfScreenHeight()) / ppu, c.z + depth};
}

void Camera::Register() {
  TypeRegistry::Register<Camera>("Camera")
      .Field("orthographic_size", &Camera::orthographic_size)
      .Field("ui", &Camera::ui);
}

}  // namespace mw
