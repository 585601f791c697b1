/*
 * Writes the blend of from and to into the widget's colour at each sample; without an object or
 * widget a sample does nothing.
 */
#include "platform/widgets/TweenColor.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Widget.h"

namespace mw {

void TweenColor::OnSample(float t) {
  if (!gameObject()) return;
  if (auto* w = gameObject()->GetComponent<Widget>()) w->color = Color::Lerp(from, to, t);
}

void TweenColor::Register() {
  Tweener::Register();
  TypeRegistry::Register<TweenColor>("TweenColor")
      .Base<Tweener>()
      .Field("from", &TweenColor::from)
      .Field("to", &TweenColor::to);
}

}  // namespace mw
