#pragma once
// The few null-safe scene operations every stage script and the engine use on scene objects that a
// scene may or may not have: a sound or the music by name, showing or hiding an object (or a list of
// them, or the open/closed pair of a piece), switching its collider, tinting its sprite or switching it on
// and off, picking an element of a list the scene may have left short, and playing one frame of a list
// of alpha tweens.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mw {
class GameObject;
class TweenAlpha;
}  // namespace mw

namespace scene_ops {

// Plays an audio item by name through the audio item player (nothing when there is none).
void Play(const std::string& name);
// Plays the music `name` through the audio item player (nothing when there is none).
void PlayMusic(const std::string& name);
// Stops the music, fading it out over `fade_seconds` (at once for 0).
void StopMusic(double fade_seconds = 0);
// Sets the object's own active flag; a missing object is left alone.
void SetActive(mw::GameObject* object, bool active);
// Sets the active flag of every object of the list; missing objects are left alone.
void SetActiveAll(const std::vector<mw::GameObject*>& objects, bool active);
// Whether the object is there and its own active flag is set.
bool Shown(const mw::GameObject* object);
// An open/closed pair in a list of states: element `first` shown exactly when `open`, element `first` + 1
// exactly when not; what the scene left short is left alone.
void ShowPair(const std::vector<mw::GameObject*>& states, bool open, int first = 0);
// Whether element `first` of such a pair (the open state) is shown.
bool PairOpen(const std::vector<mw::GameObject*>& states, int first = 0);
// Element `index` of a list of scene objects, or null when the scene left the list shorter (or `index` < 0).
mw::GameObject* Element(const std::vector<mw::GameObject*>& objects, int index);
// Plays frame `index` of a frame-by-frame animation made of alpha tweens: forward fades it in, back fades
// it out; a missing frame is skipped.
void PlayFrame(const std::vector<mw::TweenAlpha*>& frames, int index, bool forward);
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
