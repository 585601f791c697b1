#pragma once
// How fast story text is revealed, as the player set it in the menu: slow, normal, fast or instant.
// Stored as the preference "opt_text_speed"; only the reveal's own pace follows it, the waits written
// into a text keep their length at every speed but instant, which shows a whole entry at once.
#include <string>

class TextSpeed {
 public:
  enum class Kind { Slow, Normal, Fast, Instant };

  // The speed the reveal follows now: the one last loaded, used or changed; normal until then.
  static Kind Current() { return current_; }
  // Reads the stored speed into Current (normal when none is stored or the word is not one of the four).
  static void Load();
  // Current becomes `speed` for this run without storing it.
  static void Use(Kind speed) { current_ = speed; }
  // Current becomes `speed`, and it is stored (durable when it returns).
  static void Change(Kind speed);
  // The speed after `speed` in the menu's cycle: slow, normal, fast, instant, then slow again.
  static Kind Next(Kind speed);
  // The stored word of a speed: "slow", "normal", "fast", "instant".
  static std::string Name(Kind speed);
  // How many times the default wait the reveal waits after a step (1 for normal).
  static float WaitScale(Kind speed);
  // Characters revealed per step of the default wait (more than one when fast).
  static int CharsPerStep(Kind speed);

 private:
  static inline Kind current_ = Kind::Normal;
};
