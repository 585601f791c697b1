#include "ui/UI_Clear.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"

namespace {
mw::TweenAlpha* TweenOf(mw::Sprite* sprite) {
  return sprite ? sprite->gameObject()->GetComponent<mw::TweenAlpha>() : nullptr;
}

mw::BoxCollider2D* ColliderOf(mw::Sprite* sprite) {
  return sprite ? sprite->gameObject()->GetComponent<mw::BoxCollider2D>() : nullptr;
}

// A duration drawn uniformly from [lo, hi], both ends included, from the tuning keys. Keys stored the
// wrong way round or negative still give a usable duration.
float RandomDuration(const char* min_key, float min_default, const char* max_key, float max_default) {
  float lo = mw::PrefsStore::Instance().GetFloat(min_key, min_default);
  float hi = mw::PrefsStore::Instance().GetFloat(max_key, max_default);
  if (!std::isfinite(lo)) lo = min_default;
  if (!std::isfinite(hi)) hi = max_default;
  lo = std::max(lo, 0.0f);
  hi = std::max(hi, 0.0f);
  if (lo > hi) std::swap(lo, hi);
  if (lo == hi) return lo;
  return std::min(mw::Random::Range(lo, std::nextafter(hi, std::numeric_limits<float>::max())), hi);
}
}  // namespace

void UI_Clear::Init() {
  if (bases) bases->color = mw::Color{0, 0, 0, 0};
  if (btn_clear) btn_clear->color = mw::Color{1, 1, 1, 0};
  // the button is pressed only once ClearShow has faded it in, whatever the scene left the collider at
  if (auto* collider = ColliderOf(btn_clear)) collider->SetEnabled(false);
}

mw::Routine UI_Clear::ClearShow(float time) {
  if (obj) obj->SetActive(true);
  if (auto* player = mw::AudioItemPlayer::Current()) player->Play("stage_clear");
  mw::TweenAlpha* back = TweenOf(bases);
  float back_seconds = back ? back->duration : 0;
  if (back) back->PlayForward();
  co_await mw::WaitSeconds{back_seconds};
  if (auto* button = TweenOf(btn_clear)) button->PlayForward();
  co_await mw::WaitSeconds{back_seconds};
  if (auto* collider = ColliderOf(btn_clear)) collider->SetEnabled(true);
}

mw::Routine UI_Clear::ClearHide_A(float time) {
  if (time == -1) time = RandomDuration("fade_min", 1.4f, "fade_max", 2.0f);
  if (auto* tween = TweenOf(btn_clear)) {
    tween->from = 1;
    tween->to = 0;
    tween->duration = time;
    // a tween last played in reverse would otherwise reset to its end
    if (!tween->forward()) tween->PlayForward();
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  co_await mw::WaitSeconds{time};
}

mw::Routine UI_Clear::ClearHide_B(float time) {
  if (time == -1) time = RandomDuration("wait_min", 0.2f, "wait_max", 0.4f);
  co_await mw::WaitSeconds{time};
  if (auto* tween = TweenOf(bases)) tween->ResetToBeginning();
}

void UI_Clear::Register() {
  mw::TypeRegistry::Register<UI_Clear>("UI_Clear")
      .Field("obj", &UI_Clear::obj)
      .Field("bases", &UI_Clear::bases)
      .Field("btn_clear", &UI_Clear::btn_clear);
}
