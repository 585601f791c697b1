#include "engine/SceneOps.h"

#include "platform/audio/AudioItemPlayer.h"
#include "platform/input/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Sprite.h"

namespace scene_ops {

void Play(const std::string& name) {
  if (auto* audio = mw::AudioItemPlayer::Current()) audio->Play(name);
}

void SetActive(mw::GameObject* object, bool active) {
  if (object) object->SetActive(active);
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
  if (auto* sprite = object->GetComponent<mw::Sprite>()) sprite->SetEnabled(on);
}

bool SpriteOn(const mw::GameObject* object) {
  if (!object) return false;
  const auto* sprite = object->GetComponent<mw::Sprite>();
  return sprite && sprite->enabled();
}

}  // namespace scene_ops
