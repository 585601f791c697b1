#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/ArtLibrary.h"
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

// Parseable but absurd: the loader would draw these as nothing, so they are refused, and the art
// library shows them as missing with a warning that names the file.
TEST(SvgSizeTest, AbsurdSizesAndViewBoxesAreRefused) {
  struct Case {
    const char* root;
    bool refused;
  };
  const Case cases[] = {
      {R"(<svg width="99999999" height="100" viewBox="0 0 100 100">)", true},
      {R"(<svg width="100" height="1e39">)", true},
      {R"(<svg width="0" height="100">)", true},
      {R"(<svg width="-5px" height="100">)", true},
      {R"(<svg viewBox="nan nan nan nan">)", true},
      {R"(<svg width="100" height="100" viewBox="0 0 nan 100">)", true},
      {R"(<svg viewBox="0 0 -10 10">)", true},
      {R"(<svg viewBox="0 0 1e30 10">)", true},
      {R"(<svg viewBox="0 0 10">)", true},
      {R"(<svg width="1280" height="1920" viewBox="0 0 1280 1920">)", false},
      {R"(<svg width="100%" height="100%">)", false},  // relative: the loader's business
      {R"(<svg>)", false},
      {"not svg at all", false},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(c.root) + R"(<path d="M 0 0 L 10"/></svg>)";
    EXPECT_EQ(SvgSize::Refusal(text).has_value(), c.refused) << c.root;
  }

  const auto dir = std::filesystem::temp_directory_path() / ("mw_svg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "absurd.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="99999999" )"
                                    << R"(height="10" viewBox="nan nan nan nan"><path d="M 0 0 L"/></svg>)";
  std::ofstream(dir / "fine.svg") << R"(<svg width="10" height="10"><rect width="10" height="10"/></svg>)";
  Log::Clear();
  ArtLibrary art(dir.string());
  EXPECT_FALSE(art.Has("absurd"));
  EXPECT_TRUE(art.Has("fine"));
  EXPECT_EQ(art.missing().count("absurd"), 1u);
  EXPECT_TRUE(Log::Contains("refused " + (dir / "absurd.svg").string()));
  std::filesystem::remove_all(dir);
}

TEST(SvgSizeTest, NoGameArtFileIsRefused) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MW_DATA_DIR) + "/art")) {
    if (entry.path().extension() == ".svg") {
      EXPECT_FALSE(SvgSize::RefusalOfFile(entry.path().string())) << entry.path();
    }
  }
}

}  // namespace
}  // namespace mw
