#pragma once
// The screen the game is shown on: the design size every layout is written in, the real size in pixels
// and the safe area. The window sets the real size; headless runs keep the design size.
//
// The design screen is 1280 UI pixels wide and normally 1920 high (2:3, letterboxed into the real
// screen). With the tall layout on, a real screen taller than 2:3 gets a taller design screen instead:
// still 1280 wide, as high as the real screen's shape asks (up to kMaxDesignHeight), so that a tall
// phone is used to its edges. The 1920 band in its middle is where scenes draw their pictures; what is
// anchored to the top and bottom edges moves out to the real edges.
namespace mw {

class Screen {
 public:
  // A screen rectangle in pixels, origin at the bottom-left corner (y grows upwards).
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
  };

  static constexpr int kDesignWidth = 1280;
  // The height of the design band every scene is drawn for (the whole design screen unless tall).
  static constexpr int kDesignHeight = 1920;
  // The tallest design screen (9:20.25); a screen taller still is letterboxed above and below.
  static constexpr int kMaxDesignHeight = 2880;

  // Screen size in pixels (any thread).
  static int Width();
  static int Height();
  // Sets the screen size and resets the safe area to the whole screen; with the tall layout on, the
  // design height follows the new shape.
  static void SetSize(int width, int height);
  // The part of the screen not covered by notches or system bars (the whole screen unless set).
  static Rect SafeArea();
  static void SetSafeArea(const Rect& area);

  // The design screen's height in UI pixels at the moment: kDesignHeight, or more with the tall layout
  // on a screen taller than 2:3 (any thread).
  static int DesignHeight();
  // The design height a width x height screen gets with the tall layout: 1280 * height / width rounded,
  // kept between kDesignHeight and kMaxDesignHeight (kDesignHeight for an empty size).
  static int TallDesignHeight(int width, int height);
  // Turns the tall layout on or off; the design height follows at once.
  static void SetTall(bool on);
  static bool Tall();

  // Back to the design size with no insets and the tall layout off.
  static void Reset();
};

}  // namespace mw
