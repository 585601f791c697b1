/*
 * Wraps common scene calls so that callers need no checks for a missing object, component, list
 * entry or audio player: an action then does nothing, and a query answers false or null. ShowPair
 * and PairOpen fetch list entries through Element, which does the range check, and pass the
 * possibly null result on to SetActive and Shown.
 */
#include "engine/SceneOps.h"

#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"

namespace scene_ops {

void Play(const std::string& name) {
  // The player is asked for on each call, so no pointer to it is kept here.
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->Play(name);
}

void PlayMusic(const std::string& name) {
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->PlayMusic(name);
}

void StopMusic(double fade_seconds) {
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->StopMusic(fade_seconds);
}

void SetActive(mw::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetActiveAll(const std::vector<mw::GameObject*>& objects, bool active) {
  for (mw::GameObject* object : objects) SetActive(object, active);
}

bool Shown(const mw::GameObject* object) {
  return object && object->activeSelf();
}

// With `first` = 2 and `open` true, element 2 is shown and element 3 hidden.
void ShowPair(const std::vector<mw::GameObject*>& states, bool open, int first) {
  SetActive(Element(states, first), open);
  SetActive(Element(states, first + 1), !open);
}

bool PairOpen(const std::vector<mw::GameObject*>& states, int first) {
  // Looks at the open element alone; a missing one reads as closed.
  return Shown(Element(states, first));
}

mw::GameObject* Element(const std::vector<mw::GameObject*>& objects, int index) {
  return index >= 0 && index < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(index)]
                                                                : nullptr;
}

// Checks the index itself, since Element takes only lists of game objects.
void PlayFrame(const std::vector<mw::TweenAlpha*>& frames, int index, bool forward) {
  if (index >= 0 && index < static_cast<int>(frames.size()) && frames[static_cast<size_t>(index)])
    frames[static_cast<size_t>(index)]->Play(forward);
}

void SetCollider(mw::GameObject* object, bool on) {
  if (!object) return;
  if (auto* collider = object->GetComponent<mw::Collider>()) collider->SetEnabled(on);
}

void Tint(mw::GameObject* object, mw::Color color) {
  if (!object) return;
  if (auto* sprite = object->GetComponent<mw::Sprite>()) sprite->color = color;
}

void SetSprite(mw::GameObject* object, bool on) {
  if (!object) return;
  // Changes the sprite component and not the object's active flag, so Shown does not reflect it.
  if (auto* sprite = object->GetComponent<mw::Sprite>()) sprite->SetEnabled(on);
}

bool SpriteOn(const mw::GameObject* object) {
  if (!object) return false;
  const auto* sprite = object->GetComponent<mw::Sprite>();
  return sprite && sprite->enabled();
}

}  // namespace scene_ops
