// Story-text markup on arbitrary bytes: the input is an entry's text and up to three tags, separated by
// NUL bytes (text, target, code, target, code, ...). Rebuilds the text both ways, splits it into lines,
// then reveals it on the engine clock and skips it, checking that the label never shows more than it
// holds and that a reveal always either finishes or yields to the skip. Then the same entry in a window
// one line high: every tap shows a page whole or turns to the next, the last page completes it, and the
// pages together show every character the entry shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/TextEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextLayout.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Text.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

class OpenText : public UI_Text {
 public:
  using UI_Text::TextLineSplit;
  using UI_Text::TextRebuild;
};

// Fields are kept short: every tag can multiply the text's length, and stories never come close.
std::vector<std::string> Fields(const uint8_t* data, size_t size) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size && fields.size() <= 7; ++i) {
    if (data[i] == 0)
      fields.emplace_back();
    else if (fields.back().size() < (fields.size() == 1 ? 160u : 24u))
      fields.back() += static_cast<char>(data[i]);
  }
  return fields;
}

// The displayed characters of a text but its spaces and line breaks, where pages may be cut.
std::u32string Inked(const std::string& marked_up) {
  std::u32string out;
  for (char32_t c : mw::TextLayout::DecodeUtf8(mw::TextLayout::StripMarkup(marked_up)))
    if (c != ' ' && c != '\n' && c != 0x3000) out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> f = Fields(data, size);
  TextEvent event;
  event.event_name = "Fuzz";
  TextParameter entry;
  entry.character = SelectCharacter::System;
  entry.text = f[0];
  for (size_t i = 1; i + 1 < f.size(); i += 2) entry.tags.push_back({f[i], f[i + 1]});
  event.parameters = {entry, TextParameter{}};

  mw::testing::StartEmptyScene();
  mw::GameObject* o = mw::SceneManager::CreateObject("Text");
  o->SetLayer(mw::Layer::UI);
  auto* label = o->AddComponent<mw::Label>();
  label->width = 600;
  label->height = 1e30f;  // room for the whole entry: one page
  auto* text = o->AddComponent<OpenText>();

  // Lines put back together give the text again.
  std::string scroll = text->TextRebuild(entry, false);
  std::vector<std::string> lines = text->TextLineSplit(scroll);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  Check(joined == scroll);

  std::string whole;
  if (scroll.size() <= 4096) {
    text->StartRoutine("reveal", text->TextScrollShow(label, &event, 0));
    whole = label->text;  // the entry as the label holds it, wait codes left out
    // Big steps of game time so ordinary wait codes pass in a frame; a huge one may hold the reveal up,
    // which the skip below must end.
    for (int frame = 0; frame < 600 && !text->text_completed; ++frame) {
      mw::Engine::Tick(1.0f);
      Check(label->visible_chars >= -1 && label->visible_chars <= label->CharacterCount());
    }
    if (text->text_completed) Check(label->visible_chars == -1);
  }
  text->TextSkipShow(label, &event, 0);
  Check(text->text_completed && label->visible_chars == -1);
  Check(label->text == text->TextRebuild(entry, true));
  std::string shown = label->text;
  for (int frame = 0; frame < 5; ++frame) mw::Engine::Tick(1.0f);
  Check(label->text == shown && label->visible_chars == -1);

  if (scroll.size() <= 4096) {
    label->height = 1;  // one line a page
    text->StartRoutine("paged", text->TextScrollShow(label, &event, 0));
    std::u32string seen;
    int taps = 0;
    for (; taps < 2000; ++taps) {
      if (!text->PageDone()) {
        text->PageTap(label);  // the page being revealed, whole
        Check(text->PageDone() && label->visible_chars == -1);
      }
      seen += Inked(label->text);
      if (text->text_completed) break;
      text->PageTap(label);  // the next page
      mw::Engine::Tick(1.0f);
      Check(label->visible_chars >= -1 && label->visible_chars <= label->CharacterCount());
    }
    Check(text->text_completed && taps < text->PageCount());
    Check(seen == Inked(whole));
  }
  mw::Engine::Shutdown();
  return 0;
}
