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

  // Builds a band named `name` in the active scene (replacing one of that name): `text` on a dark
  // backdrop of `width` x `height` at `depth`, catching no taps; the save notice is drawn the same way.
  static mw::GameObject* BuildBand(const char* name, const std::string& text, float width, float height,
                                   int depth, int font_size);

  void Start() override;

 private:
  mw::Routine Expire();
  float seconds_ = kSeconds;
};
