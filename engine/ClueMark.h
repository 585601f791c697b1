#pragma once
// Marks a close-up as one that shows a clue a code panel needs: the first time the player sees it, it
// becomes a page of the clue notebook. Placed on the close-up's layer (a child of the upscreen manager's
// object, or of its "Common" child); the scene linter refuses it anywhere else.
#include "platform/core/Component.h"

namespace mw {
class GameObject;
}

class ClueMark : public mw::Component {
 public:
  // Whether `object` is a close-up layer of its scene: a child of the object carrying the
  // UpscreenManager, or of that object's "Common" child, and neither "Blocker" nor "Limiter".
  static bool OnCloseUp(const mw::GameObject& object);

  static void Register();
};
