#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/SvgSize.h"

namespace mw {
namespace {

TEST(SvgSizeTest, SizeFromTheRootElement) {
  struct Case {
    const char* text;
    float w, h;  // 0: no size
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="1920" viewBox="0 0 1280 1920">)", 1280,
       1920},
      // the stated size wins over the viewBox, which only maps the drawing into it
      {R"(<svg width="768" height="640" viewBox="0 0 900 750"><rect/></svg>)", 768, 640},
      {R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><svg viewBox="0,0,300,150"></svg>)", 300,
       150},
      {R"(<svg width='2in' height="72pt" >)", 192, 96},
      {R"(<svg width="100" viewBox="0 0 50 40">)", 100, 40},
      // the attribute names must be whole: stroke-width is not the width
      {R"(<svg stroke-width="3" height="10">)", 0, 0},
      {R"(<svg width="100%" height="100%">)", 0, 0},
      {R"(<svgx width="10" height="10">)", 0, 0},
      {"not svg at all", 0, 0},
  };
  for (const Case& c : cases) {
    auto size = SvgSize::FromText(c.text);
    if (c.w == 0) {
      EXPECT_FALSE(size) << c.text;
      continue;
    }
    ASSERT_TRUE(size) << c.text;
    EXPECT_FLOAT_EQ(size->first, c.w) << c.text;
    EXPECT_FLOAT_EQ(size->second, c.h) << c.text;
  }
}

TEST(SvgSizeTest, EveryGameArtFileStatesItsSize) {
  // the art library relies on it to skip a full-size rasterisation per picture
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MW_DATA_DIR) + "/art")) {
    if (entry.path().extension() == ".svg") {
      EXPECT_TRUE(SvgSize::FromFile(entry.path().string())) << entry.path();
    }
  }
  EXPECT_FALSE(SvgSize::FromFile("/nonexistent/x.svg"));
}

}  // namespace
}  // namespace mw
