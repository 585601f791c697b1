#pragma once
// The text window: renders one story-text entry into the bottom toolbar's label — tags applied (wait
// codes, colour codes, trigger words), split into lines, revealed a character at a time with a wait the
// text itself can change, or shown at once on a tap. Also holds the text run's shared state: the event
// shown, whether the entry is complete, and the entry's trigger word that scripts act on.
#include <string>
#include <vector>

#include "engine/TextEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "ui/TextSpeed.h"

namespace mw {
class Label;
}

class UI_Text : public mw::Component {
 public:
  mw::Label* text_labels = nullptr;  // shows the story text; applies "[rrggbb]".."[-]" itself

 protected:
  float default_wait = 0.01f;  // seconds after each revealed character unless a wait code says otherwise

 public:
  bool text_completed = true;            // the current entry is fully shown
  std::string text_gimmic;               // trigger word of the entry being shown; "" when none
  const TextEvent* now_event = nullptr;  // the event shown; null while the window is closed
  mw::RoutineHandle line_routine;        // the line reveal running now, so a skip can stop it

  // Routine: reveals entry `text_num` line by line into `label`; sets text_gimmic, and text_completed
  // once every line is out. Stops a reveal still running first. The event must outlive the routine.
  mw::Routine TextScrollShow(mw::Label* label, const TextEvent* text_event, int text_num);
  // Shows entry `text_num` at once (colour codes kept, wait codes left out) and stops a running reveal.
  void TextSkipShow(mw::Label* label, const TextEvent* text_event, int text_num);

  static void Register();

 protected:
  // The entry's text with its tags applied (wait codes left out when `skip`); sets text_gimmic to the
  // entry's trigger word (the last one when there are several).
  std::string TextRebuild(const TextParameter& param, bool skip);
  // The lines of a text, cut at every "\n": k line feeds give k + 1 lines (the last may be empty).
  std::vector<std::string> TextLineSplit(const std::string& sprit_text);
  // Routine: reveals one line into `label`, applying "[w..]", "[/w..]" and label codes as it meets them,
  // at the pace of the text speed outside wait codes; ends early once text_completed is set or the
  // speed turns instant.
  mw::Routine TextScroll(mw::Label* label, std::string scroll_text);

 private:
  // One piece of a line as the reveal meets it: a displayed character, a label code appended whole, a
  // wait code or the return to the default wait.
  struct Piece {
    enum class Kind { Char, Code, Wait, WaitEnd } kind = Kind::Char;
    std::string text;  // UTF-8, as the label gets it (empty for the two wait kinds)
    int shown = 0;     // displayed characters it adds to the label
    float wait = 0;    // the new per-character wait of a Wait piece
  };
  // Cuts a line into pieces: a token runs from "[" to the first "]" after it; a "[" with no "]" after it
  // is an ordinary character, so broken markup never holds the reveal up.
  static std::vector<Piece> Pieces(const std::string& line);
  // The wait a "[w..]" token asks for: its digits and dots as a number, 0 when they do not make one.
  static float WaitOf(const std::string& token);
  // What the label holds for a text while it is revealed: the text without its wait codes.
  std::string LabelText(const std::vector<std::string>& lines);

  // Bumped by every reveal and skip; a reveal that finds it changed has been overtaken and stops
  // touching the label (a skip, or the next entry, owns it now).
  unsigned reveal_serial_ = 0;
};
