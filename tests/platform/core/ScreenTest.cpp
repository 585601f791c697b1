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

TEST(ScreenTest, TheTallLayoutFollowsTheScreensShapeWithinItsLimits) {
  const struct {
    int width, height, design_height;
  } cases[] = {
      {390, 844, 2770},   // a tall phone
      {780, 1688, 2770},  // the same at two device pixels per CSS pixel
      {640, 960, 1920},   // 2:3 exactly
      {768, 1024, 1920},  // wider than 2:3: letterboxed at the sides
      {360, 1000, 2880},  // taller than the tallest design screen: letterboxed above and below
      {0, 0, 1920},       // no screen yet
  };
  for (const auto& c : cases)
    EXPECT_EQ(Screen::TallDesignHeight(c.width, c.height), c.design_height) << c.width << " x " << c.height;

  Screen::Reset();
  Screen::SetSize(390, 844);
  EXPECT_EQ(Screen::DesignHeight(), 1920);  // off: letterboxed
  Screen::SetTall(true);
  EXPECT_EQ(Screen::DesignHeight(), 2770);
  Screen::SetSize(900, 1350);
  EXPECT_EQ(Screen::DesignHeight(), 1920);
  Screen::SetSize(900, 1600);
  EXPECT_EQ(Screen::DesignHeight(), 2276);
  Screen::Reset();
  EXPECT_FALSE(Screen::Tall());
  EXPECT_EQ(Screen::DesignHeight(), 1920);
}

}  // namespace
}  // namespace mw
