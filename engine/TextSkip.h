#pragma once
// Skipping read text: while the menu's switch is on and the player holds Ctrl (or keeps a finger on
// the text window), the story runs on through entries read in an earlier play, pressing the tap button
// as a player would, so every trigger word fires in its order and the game ends where reading would
// have left it. It stops at the first entry not read before and at an event's last page. The switch is
// stored as "opt_skip_read" ("on"/"off"; anything but "off" counts as on).
class TextSkip {
 public:
  static constexpr const char* kKey = "opt_skip_read";
  // Frames between two presses of the tap button while skipping.
  static constexpr int kFramesPerPress = 3;
  // How long a finger must stay on the text window before the skip starts (a tap only turns the page).
  static constexpr double kHoldSeconds = 0.5;

  // The stored switch, and storing it (durable when it returns).
  static bool On();
  static void Set(bool on);
  // Installs the skip into every frame, after the key handling.
  static void Install();
  // The player asks for the skip now (Ctrl held, or a finger on the text window long enough).
  static bool Held();
  // The finger now down (or lifted this frame) went down on the text window kHoldSeconds ago or more: a
  // hold, not a tap.
  static bool PressHeldLong();

 private:
  static void Handle();
  // The finger pressed now lies on the text window (its frame, the tap button or its catch-all area).
  static bool OverText();
  static inline double finger_since_ = -1;  // game time the finger went down on the text window
  static inline int frames_ = 0;            // frames skipped since the last press
};
