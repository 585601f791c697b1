/*
 * Writes the blend of from and to into the local position at each sample, replacing whatever was
 * set there in between.
 */
#include "platform/widgets/TweenPosition.h"

#include "platform/core/GameObject.h"

namespace mw {

void TweenPosition::OnSample(float t) {
  if (gameObject()) gameObject()->localPosition = Vec3::Lerp(from, to, t);
}

void TweenPosition::Register() {
  Tweener::Register();
  TypeRegistry::Register<TweenPosition>("TweenPosition")
      .Base<Tweener>()
      .Field("from", &TweenPosition::from)
      .Field("to", &TweenPosition::to);
}

}  // namespace mw
