#pragma once
// The small busy indicator the server library shows while it sends. This build draws nothing; it keeps
// the state so the frame (or a test) can show it.
class ActivityIndicator {
 public:
  // Shows the indicator (a second Show while shown changes nothing).
  static void Show();
  // Hides it.
  static void Hide();
  // Whether it is showing now.
  static bool IsVisible();
  // How many times Show was called since start or ResetCount (tests).
  static int TimesShown();
  static void ResetCount();
};
