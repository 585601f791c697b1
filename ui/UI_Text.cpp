#include "ui/UI_Text.h"

#include "platform/Label.h"
#include "platform/TypeRegistry.h"

mw::Routine UI_Text::TextScrollShow(mw::Label* label, const TextEvent* text_event, int text_num) {
  co_return;
}
void UI_Text::TextSkipShow(mw::Label* label, const TextEvent* text_event, int text_num) {}
std::string UI_Text::TextRebuild(const TextParameter& param, bool skip) {
  return param.text;
}
std::vector<std::string> UI_Text::TextLineSplit(const std::string& sprit_text) {
  return {sprit_text};
}
mw::Routine UI_Text::TextScroll(mw::Label* label, std::string scroll_text) {
  co_return;
}

void UI_Text::Register() {
  mw::TypeRegistry::Register<UI_Text>("UI_Text")
      .Field("text_labels", &UI_Text::text_labels)
      .Field("default_wait", &UI_Text::default_wait);
}
