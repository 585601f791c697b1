#pragma once
// The few null-safe scene operations every stage script and the engine use on scene objects that a
// scene may or may not have: a sound by name, showing or hiding an object, switching its collider, and
// tinting its sprite or switching it on and off.
#include <string>

#include "platform/core/Math.h"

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
// Switches the object's sprite on or off (the object itself stays as it is); a missing object or
// sprite is left alone.
void SetSprite(mw::GameObject* object, bool on);
// Whether the object has a sprite and it is switched on.
bool SpriteOn(const mw::GameObject* object);

}  // namespace scene_ops
