#pragma once
// The menu panel, shown and hidden as a whole.
#include "platform/Component.h"

namespace mw {
class GameObject;
class Sprite;
}  // namespace mw

class UI_Menu : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;    // the panel
  mw::GameObject* close = nullptr;  // its close button
  mw::Sprite* st_num_01 = nullptr;  // not used by the code

  // Nothing to prepare.
  void Init();
  // Shows or hides the panel.
  void MenuChange(bool enable);

  static void Register();
};
