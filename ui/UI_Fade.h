#pragma once
// The alpha fade of a UI panel: the full-screen scene fade and the toolbars. A collider on the panel,
// if any, catches taps while a fade runs.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class TweenAlpha;
class BoxCollider2D;
}  // namespace mw

class UI_Fade : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;       // the panel: a sprite, an alpha tween, maybe a 2D collider
  mw::TweenAlpha* tween = nullptr;     // taken at Init
  mw::BoxCollider2D* col2d = nullptr;  // taken at Init; null when the panel has none

  // Takes the tween and collider of obj, sets the sprite's alpha to the tween's start, shows obj.
  void Init();
  // Routine: collider on, tween from `start_alpha` to `end_alpha` over `time` (from the start), wait
  // `time`, collider off. FadeOut is the same; the names tell the caller's intent.
  mw::Routine FadeIn(float time, float start_alpha, float end_alpha);
  mw::Routine FadeOut(float time, float start_alpha, float end_alpha);

  static void Register();
};
