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
        pieces.push_back({Piece::Kind::Wait, "", 0, WaitOf(token), token.size()});
      else if (token.rfind("[/w", 0) == 0)
        pieces.push_back({Piece::Kind::WaitEnd, "", 0, 0, token.size()});
      else
        pieces.push_back({Piece::Kind::Code, token, ShownCount(token), 0, token.size()});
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
    pieces.push_back({Piece::Kind::Char, line.substr(i, len), 1, 0, len});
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

size_t UI_Text::SourceOffset(const std::string& text, int shown, std::string* open_codes) {
  std::vector<std::string> colours;  // colour codes open, innermost last
  std::string wait;                  // the wait code open in this line
  int count = 0;
  size_t at = 0;
  for (const std::string& line : TextLineSplit(text)) {
    wait.clear();
    size_t in_line = 0;
    for (const Piece& p : Pieces(line)) {
      if (count >= shown && (p.kind == Piece::Kind::Char || p.shown > 0)) {
        if (open_codes) {
          open_codes->clear();
          for (const std::string& c : colours) *open_codes += c;
          *open_codes += wait;
        }
        return at + in_line;
      }
      if (p.kind == Piece::Kind::Wait) wait = line.substr(in_line, p.size);
      if (p.kind == Piece::Kind::WaitEnd) wait.clear();
      if (p.kind == Piece::Kind::Code && p.shown == 0) {
        if (p.text == "[-]") {
          if (!colours.empty()) colours.pop_back();
        } else {
          colours.push_back(p.text);
        }
      }
      in_line += p.size;
      count += p.shown;
    }
    at += line.size() + 1;  // and the line feed
    count += 1;
  }
  if (open_codes) open_codes->clear();
  return text.size();
}

std::vector<std::string> UI_Text::TextPages(mw::Label* label, const std::string& text) {
  std::vector<std::string> pages;
  std::string rest = text;
  // each round lays the rest out in the label as it will show and keeps what fits its height
  for (size_t round = 0; label && round < 256; ++round) {
    label->text = LabelText(TextLineSplit(rest));
    label->visible_chars = -1;
    const mw::TextLayoutResult& laid = label->layout();
    if (laid.lines.size() < 2) break;
    const float line_height = laid.height - laid.lines.back().y;
    size_t fit = 1;
    while (fit < laid.lines.size() && laid.lines[fit].y + line_height <= label->height + 1.0f) ++fit;
    if (fit >= laid.lines.size()) break;
    // A written line is kept whole on one page where it can be: the page ends before the written line
    // its last line belongs to. When that line alone is more than a page, the page ends with the last
    // of its lines that ends a sentence or a clause, and only where none fits inside a run of words.
    const std::u32string shown = mw::TextLayout::DecodeUtf8(label->DisplayedText());
    auto starts_written = [&](size_t line) {
      const mw::LayoutLine& l = laid.lines[line];
      if (l.glyph_count == 0) return true;
      const int at = laid.glyphs[static_cast<size_t>(l.first_glyph)].char_index;
      return at > 0 && static_cast<size_t>(at) <= shown.size() && shown[static_cast<size_t>(at) - 1] == '\n';
    };
    auto after_clause = [&](size_t line) {
      const mw::LayoutLine& l = laid.lines[line - 1];
      std::u32string text;
      for (int g = l.first_glyph; g < l.first_glyph + l.glyph_count; ++g)
        text.push_back(laid.glyphs[static_cast<size_t>(g)].codepoint);
      return mw::TextLayout::EndsClause(text);
    };
    auto last_fitting = [&](const auto& starts_page) -> size_t {
      for (size_t line = fit; line >= 1; --line)
        if (starts_page(line)) return line;
      return 0;
    };
    if (size_t line = last_fitting(starts_written))
      fit = line;
    else if (size_t clause = last_fitting(after_clause))
      fit = clause;
    // the next page starts at the first character drawn on a line that did not fit
    int next = -1, head_end = 0;
    for (const mw::LayoutGlyph& g : laid.glyphs) {
      if (g.line < static_cast<int>(fit)) {
        head_end = g.char_index + 1;
      } else if (g.codepoint != ' ' && g.codepoint != 0x3000) {
        next = g.char_index;
        break;
      }
    }
    if (next <= 0) break;
    std::string open;
    const size_t cut = SourceOffset(rest, next, &open);
    size_t head = std::min(SourceOffset(rest, head_end, nullptr), cut);
    while (head > 0 && (rest[head - 1] == ' ' || rest[head - 1] == '\n')) --head;
    if (cut >= rest.size() || head == 0) break;
    pages.push_back(rest.substr(0, head));
    rest = open + rest.substr(cut);
  }
  pages.push_back(rest);
  return pages;
}

mw::Routine UI_Text::TextScrollShow(mw::Label* label, const TextEvent* text_event, int text_num) {
  text_gimmic = "";
  const TextParameter* entry = nullptr;
  if (text_event && text_num >= 0 && static_cast<size_t>(text_num) < text_event->parameters.size())
    entry = &text_event->parameters[text_num];
  const std::string text = entry ? TextRebuild(*entry, false) : "";
  ++reveal_serial_;
  ++entry_serial_;
  text_completed = false;
  if (line_routine.IsRunning()) line_routine.Stop();

  StoryOverflow(label);
  // The whole page goes into the label at once and is revealed through visible_chars, so the layout
  // (and where each word wraps) is settled before the first character shows.
  pages_ = TextPages(label, text);
  page_ = 0;
  paged_event_ = text_event;
  paged_entry_ = text_num;
  if (text_event)
    mw::Trace::Emit("text " + text_event->event_name + " " + std::to_string(text_num) + " \"" +
                    OneLine(mw::TextLayout::StripMarkup(LabelText(TextLineSplit(text)))) + "\"");
  co_await PageReveal(label);
}

mw::Routine UI_Text::PageReveal(mw::Label* label) {
  const unsigned serial = ++reveal_serial_;
  const std::vector<std::string> lines = TextLineSplit(page_ < pages_.size() ? pages_[page_] : "");
  page_done_ = false;
  if (label) {
    label->text = LabelText(lines);
    label->visible_chars = 0;
  }
  for (size_t i = 0; i < lines.size() && TextSpeed::Current() != TextSpeed::Kind::Instant; ++i) {
    line_routine = StartRoutine("TextScroll", TextScroll(label, lines[i]));
    co_await line_routine;
    if (serial != reveal_serial_) co_return;  // overtaken: the label is someone else's now
    if (page_done_ || text_completed) break;
    if (i + 1 < lines.size() && label) label->visible_chars += 1;  // the line feed
  }
  if (label) label->visible_chars = -1;
  PageFinished();
}

void UI_Text::PageFinished() {
  page_done_ = true;
  if (page_ + 1 >= pages_.size()) text_completed = true;
}

void UI_Text::PageTap(mw::Label* label) {
  text_gimmic.clear();
  if (!page_done_) {
    ++reveal_serial_;
    if (line_routine.IsRunning()) line_routine.Stop();
    if (label) label->visible_chars = -1;
    PageFinished();
  } else if (page_ + 1 < pages_.size()) {
    ++page_;
    if (paged_event_)
      mw::Trace::Emit("page " + paged_event_->event_name + " " + std::to_string(paged_entry_) + " " +
                      std::to_string(page_ + 1) + "/" + std::to_string(pages_.size()));
    StartRoutine("PageReveal", PageReveal(label));
  }
}

void UI_Text::TextSkipShow(mw::Label* label, const TextEvent* text_event, int text_num) {
  text_gimmic = "";
  std::string s;
  if (text_event && text_num >= 0 && static_cast<size_t>(text_num) < text_event->parameters.size())
    s = TextRebuild(text_event->parameters[text_num], true);
  ++reveal_serial_;
  ++entry_serial_;
  text_completed = false;
  if (line_routine.IsRunning()) line_routine.Stop();
  StoryOverflow(label);
  pages_ = TextPages(label, s);
  if (text_event != paged_event_ || text_num != paged_entry_) page_ = 0;
  page_ = std::min(page_, pages_.size() - 1);
  paged_event_ = text_event;
  paged_entry_ = text_num;
  if (label) {
    label->text = pages_.size() == 1 ? s : LabelText(TextLineSplit(pages_[page_]));
    label->visible_chars = -1;
  }
  PageFinished();
}

void UI_Text::DescriptionShow(mw::Label* label, const std::string& description) {
  ++reveal_serial_;
  pages_.assign(1, description);
  page_ = 0;
  paged_event_ = nullptr;
  paged_entry_ = -1;
  description_shown_ = true;
  if (label) {
    if (!story_overflow_) story_overflow_ = label->overflow;
    label->overflow = mw::Label::Overflow::Shrink;
    label->text = description;
    label->visible_chars = -1;  // a reveal cut short must not hide part of the description
  }
  PageFinished();
}

void UI_Text::StoryOverflow(mw::Label* label) {
  description_shown_ = false;
  if (label && story_overflow_) label->overflow = *story_overflow_;
}

mw::Routine UI_Text::TextScroll(mw::Label* label, std::string scroll_text) {
  const unsigned serial = reveal_serial_;
  bool coded = false;  // inside a wait code: its own wait after every character, whatever the speed
  float wait = default_wait;
  int burst = 0;  // characters shown since the last default-paced wait
  for (const Piece& p : Pieces(scroll_text)) {
    if (serial != reveal_serial_) co_return;
    if (text_completed || page_done_ || TextSpeed::Current() == TextSpeed::Kind::Instant) {
      // Completed from outside the reveal (a tap, an item description took the label), or the player
      // asked for instant text meanwhile: show it whole.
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
