#pragma once
// Which story-text entries the player has read, kept in the store per stage, event and entry so that
// a later play can skip them: "text_read_<stage>_<event>" holds the entry numbers read, in the order
// first read, each followed by a space. An entry counts as read once it starts to show.
#include <string>

class ReadText {
 public:
  // The store key of an event of a stage.
  static std::string Key(int stage, const std::string& event);
  // Whether entry `entry` of `event` in `stage` was read before.
  static bool Read(int stage, const std::string& event, int entry);
  // Notes that entry `entry` starts to show now: stores it as read (once) and remembers whether it had
  // been read before, for ShownWasRead.
  static void Shown(int stage, const std::string& event, int entry);
  // The entry shown last had been read before it showed (false before any entry shows).
  static bool ShownWasRead() { return shown_was_read_; }
  // Forgets what ShownWasRead says (a closed text window).
  static void Forget() { shown_was_read_ = false; }

 private:
  static inline bool shown_was_read_ = false;
};
