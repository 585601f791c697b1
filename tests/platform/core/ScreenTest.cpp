/*
 * Checks that the screen starts at 1280 by 1920 with a safe area of the same size, and that
 * setting a size drops earlier insets.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"

namespace mw {
namespace {

TEST(ScreenTest, DefaultsToTheDesignSizeWithNoInsets) {
  Screen::Reset();
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_EQ(Screen::SafeArea(), (Screen::Rect{0, 0, 1280, 1920}));
  Screen::SetSafeArea({0, 68, 1280, 1780});
  EXPECT_EQ(Screen::SafeArea().y, 68);
  Screen::SetSize(1170, 2532);
  EXPECT_EQ(Screen::SafeArea(), (Screen::Rect{0, 0, 1170, 2532}));
  Screen::Reset();
}

}  // namespace
}  // namespace mw
