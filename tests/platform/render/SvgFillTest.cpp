#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/SvgFill.h"

namespace mw {
namespace {

TEST(SvgFillTest, OnlyOnePlainRectangleOverTheWholeViewIsAFill) {
  struct Case {
    const char* body;            // inside <svg width="100" height="150" viewBox="0 0 100 150">
    int r, g = 0, b = 0, a = 0;  // r < 0: not a plain fill
  };
  const Case cases[] = {
      {R"(<rect x="0" y="0" width="100" height="150" fill="#120e1c" opacity="0.5"/>)", 0x12, 0x0e, 0x1c, 128},
      {R"(<!-- a veil --> <rect width="100" height="150" fill="#fA0" fill-opacity="0.2" opacity="0.5"/>)",
       0xff, 0xaa, 0x00, 26},
      {R"(<rect width="120px" height="150"/>)", 0, 0, 0, 255},  // black by default, larger than the view
      {R"(<rect width="100" height="150" rx="8" fill="#ffffff"/>)", -1},
      {R"(<rect width="100" height="150" fill="#ffffff" stroke="#000"/>)", -1},
      {R"~(<rect width="100" height="150" fill="url(#g)"/>)~", -1},
      {R"(<rect width="100" height="150" fill="white"/>)", -1},  // named colours are left to the loader
      {R"(<rect width="100" height="149" fill="#ffffff"/>)", -1},
      {R"(<rect x="1" width="100" height="150" fill="#ffffff"/>)", -1},
      {R"(<rect width="100%" height="150" fill="#ffffff"/>)", -1},
      {R"~(<rect width="100" height="150" fill="#ffffff" transform="scale(0.5)"/>)~", -1},
      {R"(<rect width="100" height="150" fill="#ffffff" opacity="2"/>)", -1},
      {R"(<rect width="100" height="150" fill="#ffffff"/><circle r="3"/>)", -1},
      {R"(<g><rect width="100" height="150" fill="#ffffff"/></g>)", -1},
  };
  for (const Case& c : cases) {
    std::string text = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="150" )") +
                       R"(viewBox="0 0 100 150">)" + c.body + "</svg>";
    auto fill = SvgFill::FromText(text);
    if (c.r < 0) {
      EXPECT_FALSE(fill) << c.body;
      continue;
    }
    ASSERT_TRUE(fill) << c.body;
    EXPECT_EQ((*fill)[0], c.r) << c.body;
    EXPECT_EQ((*fill)[1], c.g) << c.body;
    EXPECT_EQ((*fill)[2], c.b) << c.body;
    EXPECT_EQ((*fill)[3], c.a) << c.body;
  }
  EXPECT_FALSE(SvgFill::FromText(R"(<svg viewBox="10 0 100 150"><rect width="100" height="150"/></svg>)"));
  EXPECT_FALSE(SvgFill::FromText("<svg><rect width=\"1\" height=\"1\"/>"));  // not well formed
  EXPECT_FALSE(SvgFill::FromFile("/nonexistent/x.svg"));
}

TEST(SvgFillTest, AGameFileReadAsAFillRasterisesToThatColour) {
  // what the art library draws as a fill must be what the loader would have drawn
  int fills = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MW_DATA_DIR) + "/art")) {
    if (entry.path().extension() != ".svg") continue;
    auto fill = SvgFill::FromFile(entry.path().string());
    if (!fill) continue;
    ++fills;
    SDL_RWops* rw = SDL_RWFromFile(entry.path().c_str(), "rb");
    ASSERT_TRUE(rw);
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 32, 48);
    SDL_RWclose(rw);
    ASSERT_TRUE(s) << entry.path();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_TRUE(rgba);
    for (int at : {0, rgba->w * rgba->h / 2 + rgba->w / 2, rgba->w * rgba->h - 1}) {
      const auto* px = static_cast<const Uint8*>(rgba->pixels) + at * 4;
      // (the loader works on colours premultiplied by alpha: a see-through colour comes back rounded)
      int colour_tolerance = 1 + 255 / std::max(1, static_cast<int>((*fill)[3]));
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(px[i], (*fill)[i], i == 3 ? 1 : colour_tolerance) << entry.path() << " channel " << i;
    }
    SDL_FreeSurface(rgba);
  }
  EXPECT_GE(fills, 3);  // the fade, the white fade, the story's veil
}

}  // namespace
}  // namespace mw
