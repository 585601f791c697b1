#pragma once
// The text window: renders one story-text entry into the bottom toolbar's label — tags applied (wait
// codes, colour codes, trigger words), split into lines, revealed a character at a time with a wait the
// text itself can change, or shown at once on a tap. An entry longer than the window holds at the
// player's text size is cut into pages at its wrapped lines, each revealed in turn, a tap turning to the
// next. Also holds the text run's shared state: the event shown, whether the entry is complete (its last
// page fully shown), and the entry's trigger word that scripts act on.
#include <optional>
#include <string>
#include <vector>

#include "engine/TextEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/widgets/Label.h"
#include "ui/TextSpeed.h"


class UI_Text : public mw::Component {
 public:
  mw::Label* text_labels = nullptr;  // shows the story text; applies "[rrggbb]".."[-]" itself

 protected:
  float default_wait = 0.01f;  // seconds after each revealed character unless a wait code says otherwise

 public:
  bool text_completed = true;            // the current entry is fully shown, to its last page
  std::string text_gimmic;               // trigger word of the entry being shown; "" when none
  const TextEvent* now_event = nullptr;  // the event shown; null while the window is closed
  mw::RoutineHandle line_routine;        // the line reveal running now, so a skip can stop it

  // Routine: reveals entry `text_num` line by line into `label`; sets text_gimmic, and text_completed
  // once every line is out. Stops a reveal still running first. The event must outlive the routine.
  mw::Routine TextScrollShow(mw::Label* label, const TextEvent* text_event, int text_num);
  // Shows entry `text_num` at once (colour codes kept, wait codes left out) and stops a running reveal;
  // of an entry in pages, the page it was on (the first for another entry), which completes the entry
  // only when it is the last.
  void TextSkipShow(mw::Label* label, const TextEvent* text_event, int text_num);
  // Puts an item's description into `label` whole, with no reveal and no pages, and completes it; a
  // description the window cannot hold at the player's text size is drawn at the largest that fits.
  void DescriptionShow(mw::Label* label, const std::string& description);
  // What the label holds is an item's description, not a story entry.
  bool DescriptionShown() const { return description_shown_; }
  // The entry shown has more than one page.
  bool Paged() const { return pages_.size() > 1; }
  // The page shown is fully out (it may not be the last).
  bool PageDone() const { return page_done_; }
  // How many pages the entry shown has (1 for one that fits the window).
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // A tap on an entry in pages that is not complete: shows the page being revealed whole, or turns to
  // the next page once it is (traced "page EVENT ENTRY PAGE/PAGES"). Either way the entry's trigger
  // word has fired already and is cleared.
  void PageTap(mw::Label* label);
  // Changes whenever an entry starts to show or is shown again at once; a run waiting for its entry's
  // last page compares it to know whether that entry is still the one shown.
  unsigned EntrySerial() const { return entry_serial_; }

  static void Register();

 protected:
  // The entry's text with its tags applied (wait codes left out when `skip`); sets text_gimmic to the
  // entry's trigger word (the last one when there are several).
  std::string TextRebuild(const TextParameter& param, bool skip);
  // The lines of a text, cut at every "\n": k line feeds give k + 1 lines (the last may be empty).
  std::vector<std::string> TextLineSplit(const std::string& sprit_text);
  // Routine: reveals one line into `label`, applying "[w..]", "[/w..]" and label codes as it meets them,
  // at the pace of the text speed outside wait codes; ends early once the page or the entry is
  // completed from outside or the speed turns instant.
  mw::Routine TextScroll(mw::Label* label, std::string scroll_text);
  // Cuts an entry's text (tags applied) into the pages `label` shows whole at its size: each page as many
  // of the wrapped lines as fit the label's height, at least one, and ending with a whole written line
  // unless one alone is taller than the label; a page goes on with the colour and the wait code the one
  // before it left open. One page when the label is missing or the text fits.
  std::vector<std::string> TextPages(mw::Label* label, const std::string& text);

 private:
  // One piece of a line as the reveal meets it: a displayed character, a label code appended whole, a
  // wait code or the return to the default wait.
  struct Piece {
    enum class Kind { Char, Code, Wait, WaitEnd } kind = Kind::Char;
    std::string text;  // UTF-8, as the label gets it (empty for the two wait kinds)
    int shown = 0;     // displayed characters it adds to the label
    float wait = 0;    // the new per-character wait of a Wait piece
    size_t size = 0;   // bytes of the line it takes up
  };
  // Cuts a line into pieces: a token runs from "[" to the first "]" after it; a "[" with no "]" after it
  // is an ordinary character, so broken markup never holds the reveal up.
  static std::vector<Piece> Pieces(const std::string& line);
  // The wait a "[w..]" token asks for: its digits and dots as a number, 0 when they do not make one.
  static float WaitOf(const std::string& token);
  // What the label holds for a text while it is revealed: the text without its wait codes.
  std::string LabelText(const std::vector<std::string>& lines);

  // Routine: reveals the current page into `label` line by line; marks the page done at its end, and
  // the entry completed when it is the last.
  mw::Routine PageReveal(mw::Label* label);
  // The current page is fully shown; the entry is complete once that is its last.
  void PageFinished();
  // Where displayed character `shown` of `text` starts (bytes), with the colour codes and the wait code
  // still open there, as the next page must begin to look the same.
  size_t SourceOffset(const std::string& text, int shown, std::string* open_codes);

  // Bumped by every reveal, page turn and skip; a reveal that finds it changed has been overtaken and
  // stops touching the label (a skip, the next page or the next entry owns it now).
  unsigned reveal_serial_ = 0;
  unsigned entry_serial_ = 0;               // bumped whenever an entry starts to show or shows again at once
  std::vector<std::string> pages_;          // the entry shown, cut into pages (tags applied)
  size_t page_ = 0;                         // the page shown
  bool page_done_ = true;                   // that page is fully shown
  const TextEvent* paged_event_ = nullptr;  // the entry the pages are of
  int paged_entry_ = -1;
  // what the scene has story text do past the label's box; a description shrinks to fit instead
  std::optional<mw::Label::Overflow> story_overflow_;
  bool description_shown_ = false;
  // Gives `label` back its own overflow for story text after a description.
  void StoryOverflow(mw::Label* label);
};
