#pragma once
// The backlog panel: a scrolling label of earlier story entries (newest first) whose height follows its
// text, estimated from the label's width, font size and spacing. It keeps each entry by its event,
// number and speaker, and writes the lines in the language shown when it is written, so a language
// switch reaches the earlier lines too.
#include <string>
#include <vector>

#include "platform/core/Component.h"

struct TextEvent;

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

 private:
  struct Entry {
    const TextEvent* event;
    int index;
    std::string speaker;
  };
  std::vector<Entry> entries_;  // oldest first
  std::string base_text_;       // what the label held before the first entry

 public:
  // Shows or hides the panel; shown, its lines are written again in the language shown now.
  void BackLogActive(bool enable);
  // Records entry `index` of `event` (which outlives the panel's scene), spoken by `speaker` (the
  // portrait table's name, "" for none), as the newest line, and writes the lines.
  void Add(const TextEvent& event, int index, const std::string& speaker);
  // Writes the label from the recorded entries, newest first, in the language shown now.
  void Rebuild();
  // Every frame: when the label's text changed, resizes the label (and its collider) to fit it.
  void Update() override;

  static void Register();

 protected:
  // Sets the label's height to the estimated line count times (font size + vertical spacing).
  void ResizeHeight();
};
