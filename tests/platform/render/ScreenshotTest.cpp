// Offscreen frames: a scene drawn by the software renderer with no window, saved as a PNG and read back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Screenshot.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"

using namespace mw;

namespace {
struct Pixel {
  int r, g, b;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    Log::Clear();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("Shot");
    ui = SceneManager::CreateObject("UI Root");
    ui->SetLayer(Layer::UI);
  }
  void TearDown() override {
    if (image) SDL_FreeSurface(image);
    Screen::Reset();
    Engine::Shutdown();
  }
  // Takes a screenshot and reads it back. The file is this process's own: test runs of other
  // checkouts on the same machine write theirs at the same time.
  void Shoot(const std::string& name) {
    path = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
    std::string error;
    ASSERT_TRUE(Screenshot::Save(path, art, &error)) << error;
    if (image) SDL_FreeSurface(image);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::remove(path.c_str());
  }
  Pixel At(int x, int y) const {
    const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Some pixel of the rectangle satisfies `pred`.
  template <class Pred>
  bool Any(int x0, int y0, int x1, int y1, Pred pred) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pred(At(x, y))) return true;
    return false;
  }
  ArtLibrary art{std::string(MW_SOURCE_DIR) + "/tests/data/art"};
  GameObject* ui = nullptr;
  SDL_Surface* image = nullptr;
  std::string path;
};
}  // namespace

TEST_F(ScreenshotTest, ArtMissingArtAndColouredTextReachThePicture) {
  // world: the star picture, 4 x 2 units at the centre
  GameObject* prop = SceneManager::CreateObject("star");
  auto* star = prop->AddComponent<Sprite>();
  star->sprite_name = "test_star";
  star->width = 400;
  star->height = 200;
  // UI: a sprite whose art does not exist, and a label with a red word
  GameObject* box = ui->AddChild("box");
  box->localPosition = {0, 500, 0};
  auto* missing = box->AddComponent<Sprite>();
  missing->sprite_name = "no_such_art";
  missing->width = 300;
  missing->height = 150;
  GameObject* text = ui->AddChild("text");
  text->localPosition = {0, -500, 0};
  auto* label = text->AddComponent<Label>();
  label->width = 800;
  label->height = 100;
  label->font_size = 64;
  label->text = "[ff0000]Red[-] and white";

  Shoot("morwick_screenshot.png");
  EXPECT_EQ(image->w, 1280);
  EXPECT_EQ(image->h, 1920);
  // the star: blue card, yellow star in its middle
  Pixel centre = At(640, 960);
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 150);
  EXPECT_LT(centre.b, 120);
  Pixel card = At(640 - 180, 960 - 80);
  EXPECT_GT(card.b, 180);
  EXPECT_LT(card.r, 100);
  // the missing picture: a magenta outline at its edge (box spans x 490..790, y 385..535)
  EXPECT_TRUE(Any(488, 440, 494, 480, [](Pixel p) { return p.r > 200 && p.g < 60 && p.b > 200; }));
  // and its name written inside in white
  EXPECT_TRUE(Any(500, 430, 780, 490, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }));
  // the label: red letters on its left half, white ones on its right
  EXPECT_TRUE(Any(240, 1410, 640, 1510, [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; }));
  EXPECT_TRUE(Any(640, 1410, 1040, 1510, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }));
  EXPECT_FALSE(Any(0, 1800, 1280, 1920, [](Pixel p) { return p.r || p.g || p.b; }));  // the background

  // the missing art is reported once, however often it is drawn
  Shoot("morwick_screenshot_again.png");
  int reports = 0;
  for (const Log::Entry& e : Log::Entries())
    if (e.text.find("missing art no_such_art") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

TEST_F(ScreenshotTest, HiddenFadedAndClippedWidgetsAreNotDrawn) {
  auto plate = [this](const std::string& name, Vec3 at, float w, float h) {
    GameObject* o = ui->AddChild(name);
    o->localPosition = at;
    auto* s = o->AddComponent<Sprite>();
    s->sprite_name = "test_star";
    s->width = w;
    s->height = h;
    return s;
  };
  plate("off", {-400, 600, 0}, 100, 100)->SetEnabled(false);
  plate("clear", {400, 600, 0}, 100, 100)->SetAlpha(0);
  // a scroll view 200 high at the centre; its content is twice as high
  GameObject* view = ui->AddChild("view");
  view->AddComponent<ScrollView>()->size = {400, 200};
  Sprite* content = plate("content", {0, 0, 0}, 400, 400);
  content->gameObject()->SetParent(view);

  Shoot("morwick_clipped.png");
  auto lit = [](Pixel p) { return p.r + p.g + p.b > 30; };
  EXPECT_FALSE(Any(190, 310, 290, 410, lit));
  EXPECT_FALSE(Any(990, 310, 1090, 410, lit));
  EXPECT_TRUE(Any(440, 870, 840, 1050, lit));
  EXPECT_FALSE(Any(440, 770, 840, 855, lit));    // above the area
  EXPECT_FALSE(Any(440, 1065, 840, 1150, lit));  // below it
}

TEST_F(ScreenshotTest, LargeAndTurnedPicturesAreDrawnWholeInTheSoftwareRenderer) {
  // sizes at which textured triangles broke in the software renderer, and a quarter turn
  struct Case {
    float w, h, turn;
  };
  for (Case c : {Case{880, 740, 0}, Case{1000, 800, 0}, Case{1200, 1000, 0}, Case{1000, 600, 90}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " turned " + std::to_string(c.turn));
    GameObject* o = ui->AddChild("big");
    o->localEulerAngles = {0, 0, c.turn};
    auto* s = o->AddComponent<Sprite>();
    s->sprite_name = "test_star";
    s->width = c.w;
    s->height = c.h;
    Shoot("morwick_big.png");
    // the blue card reaches both ends of its long axis: each end lies in another triangle of the quad
    float reach = c.w / 2 - 30;
    bool turned = c.turn == 90;
    for (float sign : {-1.0f, 1.0f}) {
      int x = static_cast<int>(turned ? 640 : 640 + sign * reach);
      int y = static_cast<int>(turned ? 960 + sign * reach : 960);
      Pixel p = At(x, y);
      EXPECT_GT(p.b, 150) << "at " << x << "," << y;
    }
    GameObject::Destroy(o);
    Engine::Tick(1.0f / 60);
  }
}

// A 390 x 844 phone: letterboxed with black bars, or with the tall layout a 1280 x 2770 design screen
// where a backdrop picture of the 1920 band goes on to the edges in its extension colours.
TEST_F(ScreenshotTest, ATallScreenIsDrawnToItsEdges) {
  GameObject* back = SceneManager::CreateObject("backdrop");
  auto* s = back->AddComponent<Sprite>();
  s->sprite_name = "test_star";
  s->width = 1280;
  s->height = 1920;
  s->extend_above = {1, 0, 0, 1};
  s->extend_below = {0, 1, 0, 1};
  auto red = [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; };
  auto green = [](Pixel p) { return p.g > 200 && p.r < 60 && p.b < 60; };
  auto black = [](Pixel p) { return !p.r && !p.g && !p.b; };
  auto not_black = [](Pixel p) { return p.r || p.g || p.b; };

  Screen::SetSize(390, 844);
  Shoot("morwick_letterboxed.png");
  ASSERT_EQ(image->h, 844);
  EXPECT_FALSE(Any(0, 0, 390, 125, not_black));  // (844 - 585) / 2 = 129.5 pixels of bar
  EXPECT_FALSE(Any(0, 720, 390, 844, not_black));

  Screen::SetTall(true);
  Screen::SetSize(390, 844);
  Shoot("morwick_tall.png");
  ASSERT_EQ(image->h, 844);
  EXPECT_FALSE(Any(0, 0, 390, 125, [&](Pixel p) { return !red(p); }));  // 425 / 2770 of 844: 129.5
  // (SDL keeps to whole pixels: of 2770 * 390 / 1280 = 843.98 rows the last two may stay black)
  EXPECT_FALSE(Any(0, 720, 390, 842, [&](Pixel p) { return !green(p); }));
  EXPECT_FALSE(Any(0, 135, 390, 710, red));  // the picture itself in the band
  EXPECT_FALSE(Any(0, 400, 390, 440, black));
  Screen::Reset();
}
