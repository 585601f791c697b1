#pragma once
// A colour tween of a sprite between its own colour and a target colour, for scene events; its collider
// catches taps while the tween runs.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class Sprite;
class TweenColor;
class BoxCollider2D;
}  // namespace mw

class UI_Color : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;
  mw::Color change_color;              // the target colour
  mw::Sprite* sprite = nullptr;        // taken at Init
  mw::TweenColor* tween = nullptr;     // taken at Init
  mw::BoxCollider2D* col2d = nullptr;  // taken at Init

 protected:
  mw::Color origin_color;  // the sprite's colour at Init

 public:
  // Takes the sprite, tween and collider of obj and remembers the sprite's colour.
  void Init();
  // Routine: collider on, tween origin -> change_color over `time`, wait, collider off.
  mw::Routine ColorChange(float time);
  // Routine: the same from change_color back to the origin colour.
  mw::Routine ColorReturn(float time);
  // Start the routines on this object (scene events bind these as "ColorChange" and "ColorReturn").
  void StartColorChange(float time);
  void StartColorReturn(float time);

  static void Register();
};
