/*
 * Sets an object's opacity to a linear blend of from and to: from 1 to 0, t 0.25 gives 0.75.
 */
#include "platform/widgets/TweenAlpha.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"

namespace mw {

void TweenAlpha::OnSample(float t) {
  float a = from + (to - from) * t;
  if (!gameObject()) return;
  // When both are present the widget wins and the panel is left alone.
  if (auto* w = gameObject()->GetComponent<Widget>())
    w->SetAlpha(a);
  else if (auto* p = gameObject()->GetComponent<Panel>())
    p->SetAlpha(a);
}

void TweenAlpha::Register() {
  Tweener::Register();
  TypeRegistry::Register<TweenAlpha>("TweenAlpha")
      .Base<Tweener>()
      .Field("from", &TweenAlpha::from)
      .Field("to", &TweenAlpha::to);
}

}  // namespace mw
