#pragma once
// The screen the game is shown on: the design size every layout is written in, the real size in pixels
// and the safe area. The window sets the real size; headless runs keep the design size.
namespace mw {

class Screen {
 public:
  // A screen rectangle in pixels, origin at the bottom-left corner (y grows upwards).
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
  };

  static constexpr int kDesignWidth = 1280;
  static constexpr int kDesignHeight = 1920;

  // Screen size in pixels (any thread).
  static int Width();
  static int Height();
  // Sets the screen size and resets the safe area to the whole screen.
  static void SetSize(int width, int height);
  // The part of the screen not covered by notches or system bars (the whole screen unless set).
  static Rect SafeArea();
  static void SetSafeArea(const Rect& area);
  // Back to the design size with no insets.
  static void Reset();
};

}  // namespace mw
