#include "ui/UI_Text.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/TypeRegistry.h"
#include "platform/play/Trace.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextLayout.h"

namespace {

// Every occurrence of `from` in `text` replaced by `to`, left to right, never rescanning what was put in.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  std::string out;
  size_t at = 0;
  for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(text, at, hit - at);
    out += to;
  }
  out.append(text, at, std::string::npos);
  return out;
}

int ShownCount(const std::string& marked_up) {
  return static_cast<int>(mw::TextLayout::DecodeUtf8(mw::TextLayout::StripMarkup(marked_up)).size());
}

// The trace writes an entry on one line: line feeds and quotes escaped.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else
      out += c;
  }
  return out;
}

}  // namespace

std::string UI_Text::TextRebuild(const TextParameter& param, bool skip) {
  // Bad UTF-8 is replaced before any code goes in, so the label and the reveal count the same characters.
  std::string text = mw::TextLayout::ValidUtf8(param.ShownText());
  std::vector<std::pair<std::string, std::string>> swaps;  // (context, context with the word wrapped)
  for (const TextTag& raw : param.ShownTags()) {
    const TextTag tag{mw::TextLayout::ValidUtf8(raw.target), mw::TextLayout::ValidUtf8(raw.tag_code)};
    size_t slash = tag.target.find('/');
    std::string word = tag.target.substr(0, slash);
    std::string context = slash == std::string::npos ? word : tag.target.substr(slash + 1);
    if (tag.tag_code.find('[') == std::string::npos) {
      text_gimmic = tag.tag_code;
      continue;
    }
    std::string wrapped;
    if (tag.tag_code.find("[w") != std::string::npos) {
      if (skip) continue;
      wrapped = tag.tag_code + word + "[/w]";
    } else {
      wrapped = tag.tag_code + word + "[-]";
    }
    // An empty word or context would match everywhere; such a tag marks nothing.
    if (word.empty() || context.empty()) continue;
    swaps.emplace_back(context, ReplaceAll(context, word, wrapped));
  }
  for (const auto& [from, to] : swaps) text = ReplaceAll(std::move(text), from, to);
  return text;
}

std::vector<std::string> UI_Text::TextLineSplit(const std::string& sprit_text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t nl; (nl = sprit_text.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(sprit_text.substr(at, nl - at));
  lines.push_back(sprit_text.substr(at));
  return lines;
}

float UI_Text::WaitOf(const std::string& token) {
  std::string number;
  for (char c : token)
    if ((c >= '0' && c <= '9') || c == '.') number += c;
  if (number.empty()) return 0;
  char* end = nullptr;
  double v = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size() || !std::isfinite(v)) return 0;
  return static_cast<float>(v);
}

std::vector<UI_Text::Piece> UI_Text::Pieces(const std::string& line) {
  std::vector<Piece> pieces;
  size_t i = 0;
  while (i < line.size()) {
    size_t close = line[i] == '[' ? line.find(']', i) : std::string::npos;
    if (close != std::string::npos) {
      std::string token = line.substr(i, close - i + 1);
      if (token.rfind("[w", 0) == 0)
        pieces.push_back({Piece::Kind::Wait, "", 0, WaitOf(token)});
      else if (token.rfind("[/w", 0) == 0)
        pieces.push_back({Piece::Kind::WaitEnd, "", 0, 0});
      else
        pieces.push_back({Piece::Kind::Code, token, ShownCount(token), 0});
      i = close + 1;
      continue;
    }
    // One character as the label decodes it: a whole UTF-8 sequence, or one stray byte.
    size_t len = 1;
    unsigned char b = static_cast<unsigned char>(line[i]);
    size_t want = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (want > 1 && i + want <= line.size() &&
        mw::TextLayout::DecodeUtf8(std::string_view(line).substr(i, want)).size() == 1)
      len = want;
    pieces.push_back({Piece::Kind::Char, line.substr(i, len), 1, 0});
    i += len;
  }
  return pieces;
}

std::string UI_Text::LabelText(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    for (const Piece& p : Pieces(lines[i])) out += p.text;
  }
  return out;
}

mw::Routine UI_Text::TextScrollShow(mw::Label* label, const TextEvent* text_event, int text_num) {
  text_gimmic = "";
  const TextParameter* entry = nullptr;
  if (text_event && text_num >= 0 && static_cast<size_t>(text_num) < text_event->parameters.size())
    entry = &text_event->parameters[text_num];
  std::vector<std::string> lines = TextLineSplit(entry ? TextRebuild(*entry, false) : "");
  const unsigned serial = ++reveal_serial_;

  // The whole entry goes into the label at once and is revealed through visible_chars, so the layout
  // (and where each word wraps) is settled before the first character shows.
  std::string shown = LabelText(lines);
  if (label) {
    label->text = shown;
    label->visible_chars = 0;
  }
  text_completed = false;
  if (line_routine.IsRunning()) line_routine.Stop();
  if (text_event)
    mw::Trace::Emit("text " + text_event->event_name + " " + std::to_string(text_num) + " \"" +
                    OneLine(mw::TextLayout::StripMarkup(shown)) + "\"");

  for (size_t i = 0; i < lines.size() && TextSpeed::Current() != TextSpeed::Kind::Instant; ++i) {
    line_routine = StartRoutine("TextScroll", TextScroll(label, lines[i]));
    co_await line_routine;
    if (serial != reveal_serial_) co_return;  // overtaken: the label is someone else's now
    if (text_completed) break;
    if (i + 1 < lines.size() && label) label->visible_chars += 1;  // the line feed
  }
  if (label) label->visible_chars = -1;
  text_completed = true;
}

void UI_Text::TextSkipShow(mw::Label* label, const TextEvent* text_event, int text_num) {
  text_gimmic = "";
  std::string s;
  if (text_event && text_num >= 0 && static_cast<size_t>(text_num) < text_event->parameters.size())
    s = TextRebuild(text_event->parameters[text_num], true);
  ++reveal_serial_;
  if (label) label->text.clear();
  text_completed = false;
  if (line_routine.IsRunning()) line_routine.Stop();
  if (label) {
    label->text = s;
    label->visible_chars = -1;
  }
  text_completed = true;
}

mw::Routine UI_Text::TextScroll(mw::Label* label, std::string scroll_text) {
  const unsigned serial = reveal_serial_;
  bool coded = false;  // inside a wait code: its own wait after every character, whatever the speed
  float wait = default_wait;
  int burst = 0;  // characters shown since the last default-paced wait
  for (const Piece& p : Pieces(scroll_text)) {
    if (serial != reveal_serial_) co_return;
    if (text_completed || TextSpeed::Current() == TextSpeed::Kind::Instant) {
      // Completed from outside the reveal (an item description took the label), or the player asked
      // for instant text meanwhile: show it whole.
      if (label) label->visible_chars = -1;
      co_return;
    }
    switch (p.kind) {
      case Piece::Kind::Wait:
        coded = true;
        wait = p.wait;
        break;
      case Piece::Kind::WaitEnd:
        coded = false;
        wait = default_wait;
        break;
      case Piece::Kind::Code:
        if (label) label->visible_chars += p.shown;
        break;
      case Piece::Kind::Char:
        if (label) label->visible_chars += 1;
        if (coded) {
          burst = 0;
          co_await mw::WaitSeconds{wait};
        } else if (++burst >= TextSpeed::CharsPerStep(TextSpeed::Current())) {
          burst = 0;
          co_await mw::WaitSeconds{wait * TextSpeed::WaitScale(TextSpeed::Current())};
        }
        break;
    }
  }
}

void UI_Text::Register() {
  mw::TypeRegistry::Register<UI_Text>("UI_Text")
      .Field("text_labels", &UI_Text::text_labels)
      .Field("default_wait", &UI_Text::default_wait);
}
