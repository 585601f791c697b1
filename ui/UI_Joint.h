#pragma once
// The between-stages panel with the next, retry, stage-select and title buttons.
#include "platform/core/Component.h"

namespace mw {
class GameObject;
class Sprite;
}  // namespace mw

class UI_Joint : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;    // the panel
  mw::Sprite* st_num_01 = nullptr;  // not used by the code

  // Nothing to prepare.
  void Init();

  static void Register();
};
