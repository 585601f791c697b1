#pragma once
// The body of the text window as one big arrow: on a phone players tap the words, not the small button
// in the window's corner. A tap anywhere on the window presses the arrow shown there (the tap button that
// turns the page, or back once the last page is read), exactly as a tap on it would. A press held long
// enough to skip read text is that hold, not a tap, and the buttons lying over the window take their own
// taps. Item descriptions keep their window still: a tap on the words of a close-up never leaves it.
#include "platform/core/Component.h"

class TextWindowTap : public mw::Component {
 public:
  // A tap released on the window: presses the tap button, else the back button, while a story text is
  // shown; nothing after a hold of TextSkip::kHoldSeconds or more, or over an item's description.
  void OnClick() override;

  static void Register();
};
