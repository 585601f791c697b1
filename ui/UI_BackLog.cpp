/*
 * Turns recorded story entries into one label text and fits the label's height to it. Add stores
 * an entry and Rebuild writes the whole text anew from entries_ and base_text_, leaving the height
 * alone. Update then notices that the text differs from beforeText and runs ResizeHeight once per
 * change.
 */
#include "ui/UI_BackLog.h"

#include "engine/Language.h"
#include "engine/TextEvent.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TextLayout.h"

void UI_BackLog::BackLogActive(bool enable) {
  if (enable) Rebuild();
  if (obj) obj->SetActive(enable);
}

void UI_BackLog::Add(const TextEvent& event, int index, const std::string& speaker) {
  if (index < 0 || index >= static_cast<int>(event.parameters.size())) return;
  // Taken only before the first entry: later the label already holds written entries, and Rebuild
  // would append them a second time.
  if (entries_.empty() && label_log) base_text_ = label_log->text;
  entries_.push_back({&event, index, speaker});
  Rebuild();
}

void UI_BackLog::Rebuild() {
  // Without entries base_text_ is not captured yet, so writing would wipe the label's own text.
  if (!label_log || entries_.empty()) return;
  std::string text;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const TextParameter& param = it->event->parameters[static_cast<size_t>(it->index)];
    const std::string prefix = it->speaker.empty() ? "" : Language::Text(it->speaker) + ":";
    text += prefix + "\n" + param.ShownText() + "\n\n";
  }
  label_log->text = text + base_text_;
}

void UI_BackLog::Update() {
  if (!label_log || label_log->text == beforeText) return;
  ResizeHeight();
  // A zero size makes the collider take the label's rectangle, so drags hit the whole grown text.
  if (auto* col = label_log->gameObject()->GetComponent<mw::BoxCollider2D>()) {
    col->size = {0, 0};
    col->center = {0, 0};
  }
  beforeText = label_log->text;
}

void UI_BackLog::ResizeHeight() {
  if (!label_log) return;
  float advance = static_cast<float>(label_log->font_size) + label_log->spacing_x;
  int per_line = advance != 0 ? static_cast<int>(label_log->width / advance) : 0;
  int lines = 1, column = 0;
  for (char32_t c : mw::TextLayout::DecodeUtf8(label_log->text)) {
    // The per_line-th character closes the row and is not counted into the next. Width 200, font
    // size 18 and spacing_x 2 give per_line 10, so 25 characters without a newline wrap at the
    // 10th and 20th: 3 lines.
    if (c == U'\n' || column + 1 >= per_line) {
      ++lines;
      column = 0;
    } else {
      ++column;
    }
  }
  label_log->height =
      static_cast<float>(lines) * (static_cast<float>(label_log->font_size) + label_log->spacing_y);
}

void UI_BackLog::Register() {
  mw::TypeRegistry::Register<UI_BackLog>("UI_BackLog")
      .Field("obj", &UI_BackLog::obj)
      .Field("label_log", &UI_BackLog::label_log)
      .Field("view", &UI_BackLog::view)
      .Field("close", &UI_BackLog::close)
      .Method("BackLogActive", &UI_BackLog::BackLogActive);
}
