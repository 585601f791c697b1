/*
 * Blends the Euler angles at each sample: from 0 to 720 on one axis, factor 0.5 gives 360, one
 * full turn.
 */
#include "platform/widgets/TweenRotation.h"

#include "platform/core/GameObject.h"

namespace mw {

void TweenRotation::OnSample(float t) {
  if (gameObject()) gameObject()->localEulerAngles = Vec3::Lerp(from, to, t);
}

void TweenRotation::Register() {
  Tweener::Register();
  TypeRegistry::Register<TweenRotation>("TweenRotation")
      .Base<Tweener>()
      .Field("from", &TweenRotation::from)
      .Field("to", &TweenRotation::to);
}

}  // namespace mw
