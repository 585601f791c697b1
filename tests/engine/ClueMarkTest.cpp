// A clue mark's crop: written from the view's top-left corner, y down, as the art catalogue places
// pictures, and used from the view's centre, y up; a crop that is no rectangle inside the view is none.
#include <gtest/gtest.h>

#include "engine/ClueMark.h"

namespace {

TEST(ClueMarkTest, CropIsTakenFromTheTopLeftCornerAndAFaultyOneIsNone) {
  struct Case {
    std::vector<float> crop;
    bool faulty;
    mw::Rect rect;  // when not faulty and not empty
  };
  const Case cases[] = {
      {{0, 0, 1280, 1920}, false, {-640, -960, 1280, 1920}},
      {{400, 600, 300, 200}, false, {-240, 160, 300, 200}},  // rows 600-800 from the top: y 160..360 up
      {{1200, 0, 200, 100}, true, {}},                       // past the right edge
      {{0, 1900, 100, 40}, true, {}},                        // past the bottom
      {{-1, 0, 100, 100}, true, {}},
      {{0, 0, 0, 100}, true, {}},
      {{0, 0, 100}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.crop));
    ClueMark mark;
    mark.crop = c.crop;
    EXPECT_EQ(!mark.CropFault().empty(), c.faulty);
    const auto rect = mark.CropRect();
    ASSERT_EQ(rect.has_value(), !c.faulty);
    if (!rect) continue;
    EXPECT_FLOAT_EQ(rect->x, c.rect.x);
    EXPECT_FLOAT_EQ(rect->y, c.rect.y);
    EXPECT_FLOAT_EQ(rect->w, c.rect.w);
    EXPECT_FLOAT_EQ(rect->h, c.rect.h);
  }
  EXPECT_FALSE(ClueMark().CropRect().has_value());  // no crop: the page decides
  EXPECT_TRUE(ClueMark().CropFault().empty());
}

}  // namespace
