#pragma once
// Base of every behaviour attached to a scene object. The engine calls the lifecycle steps:
// Awake when created (or when its scene loads, for active objects), Start once before the first
// Update, Update every frame while enabled and active, OnApplicationPause, OnDestroy.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace mw {

class GameObject;
class Collider;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // The object this component is attached to; never null once added.
  GameObject* gameObject() const { return game_object_; }
  // The name under which the type registry knows this class ("" for unregistered test classes).
  const std::string& typeName() const { return type_name_; }

  // Enabled components receive Update; routines keep running while disabled, as on mobile engines.
  bool enabled() const { return enabled_; }
  // Turns Update on or off; OnEnable/OnDisable fire when the effective state changes.
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle steps; override what the component needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}

  // Pointer callbacks, on a component of an object with a collider. Down, drag and up go to the
  // object the pointer went down on; enter/exit/over follow the pointer.
  virtual void OnPointerDown(Vec2 screen) {}
  virtual void OnDrag(Vec2 screen, Vec2 delta) {}
  virtual void OnPointerUp(Vec2 screen) {}
  virtual void OnClick() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerOver() {}

  // Contacts between colliders, evaluated once per frame.
  virtual void OnContactEnter(Collider* other) {}
  virtual void OnContactStay(Collider* other) {}
  virtual void OnContactExit(Collider* other) {}

  // Starts a routine owned by this component, run synchronously up to its first wait.
  RoutineHandle StartRoutine(std::string name, Routine routine);
  // Stops this component's routines started under `name`.
  void StopRoutine(const std::string& name);
  // Stops every routine of this component.
  void StopAllRoutines();

  // Engine-internal state; the object model sets these.
  bool awoken_ = false;
  bool started_ = false;
  bool destroy_pending_ = false;

 private:
  friend class GameObject;
  friend class TypeRegistry;
  GameObject* game_object_ = nullptr;
  std::string type_name_;
  bool enabled_ = true;
};

}  // namespace mw
