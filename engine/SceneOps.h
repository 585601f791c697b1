#pragma once
// The few null-safe scene operations every stage script and the engine use on scene objects that a
// scene may or may not have: a sound by name, showing or hiding an object, switching its collider and
// tinting its sprite.
#include <string>

#include "platform/Math.h"

namespace mw {
class GameObject;
}

namespace scene_ops {

// Plays an audio item by name through the audio item player (nothing when there is none).
void Play(const std::string& name);
// Sets the object's own active flag; a missing object is left alone.
void SetActive(mw::GameObject* object, bool active);
// Switches the object's collider on or off; a missing object or collider is left alone.
void SetCollider(mw::GameObject* object, bool on);
// Tints the object's sprite; a missing object or sprite is left alone.
void Tint(mw::GameObject* object, mw::Color color);

}  // namespace scene_ops
