#pragma once
// The backlog panel: a scrolling label of earlier story entries (newest first) whose height follows its
// text, estimated from the label's width, font size and spacing.
#include <string>

#include "platform/core/Component.h"

namespace mw {
class GameObject;
class Label;
class ScrollView;
}  // namespace mw

class UI_BackLog : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;  // the panel
  mw::Label* label_log = nullptr;
  mw::ScrollView* view = nullptr;   // reset to its start when the panel opens
  mw::GameObject* close = nullptr;  // the close button

 protected:
  std::string beforeText;  // the label text at the last resize

 public:
  // Shows or hides the panel.
  void BackLogActive(bool enable);
  // Every frame: when the label's text changed, resizes the label (and its collider) to fit it.
  void Update() override;

  static void Register();

 protected:
  // Sets the label's height to the estimated line count times (font size + vertical spacing).
  void ResizeHeight();
};
