#pragma once
// A short notice across the middle of the screen that goes away by itself (a scene that could not be
// opened, a device gesture the desktop cannot make). It catches no taps, so the screen under it plays on.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class UI_Notice : public mw::Component {
 public:
  static constexpr const char* kObjectName = "UI_Notice";
  static constexpr int kDepth = 14500;  // above the panels, the scene fade and the banners
  static constexpr float kSeconds = 3;

  // Shows `text` in the active scene for `seconds` (replacing a notice still shown), logs it as a
  // warning and returns the notice's object (owned by its scene).
  static mw::GameObject* Show(const std::string& text, float seconds = kSeconds);

  void Start() override;

 private:
  mw::Routine Expire();
  float seconds_ = kSeconds;
};
