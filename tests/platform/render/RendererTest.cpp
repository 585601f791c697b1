// What the renderer asks of the art library: nothing for sprites out of sight or under an opaque
// picture that fills the screen, and the art of scenes that are gone is let go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/services/SystemInfo.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"

using namespace mw;

namespace {
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::kDesignWidth / 4, Screen::kDesignHeight / 4, 32,
                                             SDL_PIXELFORMAT_RGBA32);
    target = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<Renderer>(target, art);
  }
  void TearDown() override {
    renderer.reset();
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    Engine::Shutdown();
  }
  Sprite* Star(const std::string& name, Vec3 at, float size, const std::string& art_name = "test_star") {
    GameObject* o = SceneManager::CreateObject(name);
    o->SetLayer(Layer::UI);
    o->localPosition = at;
    auto* s = o->AddComponent<Sprite>();
    s->sprite_name = art_name;
    s->width = s->height = size;
    return s;
  }
  ArtLibrary art{std::string(MW_SOURCE_DIR) + "/tests/data/art"};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* target = nullptr;
  std::unique_ptr<Renderer> renderer;
};
}  // namespace

TEST_F(RendererTest, ArtIsMadeOnFirstSightAndReleasedWithItsScene) {
  Star("here", {0, 0, 0}, 200);
  Star("next room", {Screen::kDesignWidth * 2.0f, 0, 0}, 300);  // wholly off screen
  Star("half in", {Screen::kDesignWidth / 2.0f, 0, 0}, 400);    // straddles the right edge
  renderer->DrawFrame();
  EXPECT_EQ(art.TextureCount(target), 2u);  // the one out of sight is not rasterised
  renderer->DrawFrame();
  EXPECT_EQ(art.TextureCount(target), 2u);  // and kept while drawn

  SceneManager::LoadSceneNow("Hall");
  Star("hall", {0, 0, 0}, 250);
  for (int i = 0; i < 5; ++i) renderer->DrawFrame();
  EXPECT_EQ(art.TextureCount(target), 1u);  // only the hall's picture is left
}

TEST_F(RendererTest, NothingUnderAnOpaqueFullScreenPictureIsDrawn) {
  // what is drawn below shows in the art library: a name without art is reported missing when drawn
  Sprite* below = Star("below", {0, 0, 0}, 200);
  Sprite* wall = Star("wall", {0, 0, 0}, 0, "test_wall");
  wall->width = Screen::kDesignWidth;
  wall->height = Screen::kDesignHeight;
  // the wall is one plain rectangle: its file says it is opaque before anything is drawn, so even a
  // first frame draws nothing under it
  EXPECT_TRUE(art.Opaque("test_wall"));
  EXPECT_FALSE(art.Opaque("test_star"));
  renderer->DrawFrame();
  EXPECT_EQ(art.TextureCount(target), 0u);
  wall->gameObject()->SetActive(false);
  renderer->DrawFrame();  // uncovered: the star below is drawn
  wall->gameObject()->SetActive(true);

  // while covered, the art below is kept through a change of the loaded scenes, for when the cover goes
  SceneManager::LoadSceneNow("Other", LoadMode::Additive);
  for (int i = 0; i < 5; ++i) renderer->DrawFrame();
  EXPECT_EQ(art.TextureCount(target), 1u);  // the star below (the wall, of one colour, needs none)

  below->sprite_name = "no_such_art_covered";
  renderer->DrawFrame();
  EXPECT_EQ(art.missing().count("no_such_art_covered"), 0u);

  // a wall that lets the scene show through (half alpha, or short of an edge) covers nothing
  struct Case {
    const char* art;
    float alpha, height;
  };
  for (Case c : {Case{"no_such_art_half_alpha", 0.5f, Screen::kDesignHeight},
                 Case{"no_such_art_short_wall", 1, Screen::kDesignHeight - 10.0f}}) {
    wall->SetAlpha(c.alpha);
    wall->height = c.height;
    below->sprite_name = c.art;
    renderer->DrawFrame();
    EXPECT_EQ(art.missing().count(c.art), 1u) << c.art;
  }
}

TEST_F(RendererTest, ArtOfOneColourIsDrawnAsAFilledRectangleWithItsTint) {
  Sprite* wall = Star("wall", {0, 0, 0}, 0, "test_wall");
  wall->width = Screen::kDesignWidth;
  wall->height = Screen::kDesignHeight;
  wall->color = {1, 0.5f, 1, 1};
  float rgba[4];
  for (int frame = 0; frame < 2; ++frame) {  // rasterised once, drawn as a fill, kept as no texture
    renderer->DrawFrame();
    ASSERT_TRUE(art.Solid("test_wall", rgba));
    Uint8 r, g, b, a;
    Uint32 px = static_cast<Uint32*>(surface->pixels)[surface->h / 2 * surface->w + surface->w / 2];
    SDL_GetRGBA(px, surface->format, &r, &g, &b, &a);
    EXPECT_NEAR(r, 0x6a, 1) << frame;
    EXPECT_NEAR(g, 0x4b / 2, 1) << frame;
    EXPECT_NEAR(b, 0x35, 1) << frame;
  }
  EXPECT_NEAR(rgba[0], 0x6a / 255.0f, 1e-3f);
  EXPECT_EQ(art.TextureCount(target), 0u);
  EXPECT_FALSE(art.Solid("test_star", rgba));
}

TEST_F(RendererTest, WhileTheScreenIsCoveredTheArtOfHiddenPanelsIsMadeAhead) {
  Sprite* panel = Star("panel", {0, 0, 0}, 300);
  Sprite* backdrop = Star("backdrop", {0, 0, 0}, 0);  // a hidden picture the size of the screen
  backdrop->width = Screen::kDesignWidth;
  backdrop->height = Screen::kDesignHeight;
  panel->gameObject()->SetActive(false);
  backdrop->gameObject()->SetActive(false);
  for (int i = 0; i < 6; ++i) renderer->DrawFrame();
  EXPECT_EQ(art.TextureCount(target), 0u);  // nothing covers the screen: no time to spare

  Sprite* wall = Star("wall", {0, 0, 0}, 0, "test_wall");
  wall->width = Screen::kDesignWidth;
  wall->height = Screen::kDesignHeight;
  for (int i = 0; i < 6; ++i) renderer->DrawFrame();
  art.WaitForPrepared();  // (made on the art worker where there is one)
  renderer->DrawFrame();
  EXPECT_EQ(art.TextureCount(target), 1u);  // the small panel, not the backdrop

  wall->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  renderer->DrawFrame();
  EXPECT_EQ(art.TextureCount(target), 1u);  // the panel shows with the texture made ahead
}

TEST_F(RendererTest, ABlackVeilDarkensWhatLiesUnderItAsIfBlendedOverIt) {
  // two veils (a fade over the story backdrop) with pictures under, between and over them, on a white
  // background; the picture must match the one drawn with near-black veils, which are blended as fills
  renderer->background = {1, 1, 1, 1};
  Star("under", {-200, 0, 0}, 500);
  Sprite* backdrop = Star("backdrop", {0, 0, 0}, 0, "test_wall");
  Star("between", {200, 300, 0}, 400);
  Sprite* fade = Star("fade", {0, 0, 0}, 0, "test_wall");
  Star("over", {0, -500, 0}, 300);
  auto draw = [&](float black) {
    for (Sprite* veil : {backdrop, fade}) {
      veil->width = Screen::kDesignWidth;
      veil->height = Screen::kDesignHeight;
      veil->color = {black, 0, 0, 1};
    }
    backdrop->SetAlpha(0.5f);
    fade->SetAlpha(0.3f);
    renderer->DrawFrame();
    const auto* px = static_cast<const Uint8*>(surface->pixels);
    return std::vector<Uint8>(px, px + surface->pitch * surface->h);
  };
  std::vector<Uint8> blended = draw(0.01f), darkened = draw(0);
  ASSERT_EQ(blended.size(), darkened.size());
  int worst = 0;
  for (size_t i = 0; i < blended.size(); ++i) worst = std::max(worst, std::abs(blended[i] - darkened[i]));
  EXPECT_LE(worst, 2);
  const auto* mid = &darkened[surface->h / 2 * surface->pitch + 4];  // the background, under both
  EXPECT_NEAR(mid[0], 255 * 0.5 * 0.7, 2);
}

TEST_F(RendererTest, AKeptFrameRedrawsWhatChangedAndLooksAsAFrameDrawnWhole) {
  // a frame that would look as the last one draws nothing; every other frame must match, pixel for
  // pixel, the same scene drawn whole by a renderer of its own
  renderer->background = {0.2f, 0.3f, 0.4f, 1};
  Sprite* wall = Star("wall", {0, 0, 0}, 0, "test_wall");
  wall->width = Screen::kDesignWidth;
  wall->height = Screen::kDesignHeight / 2;
  Sprite* left = Star("left", {-400, 300, 0}, 300);
  Sprite* right = Star("right", {400, 300, 0}, 300);
  Sprite* veil = Star("veil", {0, 0, 0}, 0, "test_wall");
  veil->width = Screen::kDesignWidth;
  veil->height = Screen::kDesignHeight;
  veil->color = {0, 0, 0, 0};
  Sprite* over = Star("over", {0, -600, 0}, 200);
  GameObject* text_object = SceneManager::CreateObject("text");
  text_object->SetLayer(Layer::UI);
  text_object->localPosition = {0, -300, 0};
  auto* text = text_object->AddComponent<Label>();
  text->width = 800;
  text->height = 200;
  text->text = "Dong... dong... dong...";
  text->visible_chars = 3;

  struct Step {
    const char* what;
    std::function<void()> change;
    bool draws = true;
  };
  const std::vector<Step> steps = {
      {"nothing", [] {}, false},
      {"a picture pulses",
       [&] {
         left->color = {0.8f, 0.8f, 0.8f, 1};
       }},
      {"two far apart change",
       [&] {
         left->color = {1, 1, 1, 1};
         right->SetAlpha(0.5f);
       }},
      {"a picture moves",
       [&] {
         over->gameObject()->localPosition = {100, -500, 0};
       }},
      {"a letter more", [&] { text->visible_chars = 4; }},
      {"a veil fades in", [&] { veil->SetAlpha(0.2f); }},
      {"and on", [&] { veil->SetAlpha(0.4f); }},
      {"and comes to rest (the layer takes the veil in)", [] {}},
      {"and stays", [] {}, false},
      {"under it a picture goes", [&] { right->gameObject()->SetActive(false); }},
      {"it lifts", [&] { veil->SetAlpha(0); }},
      {"a picture turns",
       [&] {
         left->gameObject()->localEulerAngles = {0, 0, 30};
       }},
  };
  ASSERT_TRUE(renderer->DrawFrame());
  for (const Step& step : steps) {
    step.change();
    bool drew = renderer->DrawFrame();
    const auto* px = static_cast<const Uint8*>(surface->pixels);
    std::vector<Uint8> kept(px, px + surface->pitch * surface->h);

    SDL_Surface* fresh_surface =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* fresh_target = SDL_CreateSoftwareRenderer(fresh_surface);
    {
      Renderer fresh(fresh_target, art);
      fresh.background = renderer->background;
      ASSERT_TRUE(fresh.DrawFrame());
    }
    SDL_DestroyRenderer(fresh_target);
    const auto* fpx = static_cast<const Uint8*>(fresh_surface->pixels);
    int worst = 0;
    for (size_t i = 0; i < kept.size(); ++i) worst = std::max(worst, std::abs(kept[i] - fpx[i]));
    SDL_FreeSurface(fresh_surface);
    EXPECT_LE(worst, 2) << step.what;
    EXPECT_EQ(drew, step.draws) << step.what;
  }
  renderer->Invalidate();  // the window was exposed: drawn again though nothing changed
  EXPECT_TRUE(renderer->DrawFrame());
}

// Small text keeps every stroke wherever its label lands: a glyph is copied at its own pixel size, so
// a thin letter at a fraction of a pixel (which the software renderer cuts down to whole pixels) is
// never drawn a column narrower and never loses its stem. On a phone-sized screen the ink of a row of
// "l"s is the same at every offset.
TEST_F(RendererTest, ThinLettersKeepTheirInkAtAnyFractionOfAPixel) {
  SDL_Surface* phone = SDL_CreateRGBSurfaceWithFormat(0, 390, 844, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* phone_target = SDL_CreateSoftwareRenderer(phone);
  auto phone_renderer = std::make_unique<Renderer>(phone_target, art);
  phone_renderer->background = {0, 0, 0, 1};
  GameObject* o = SceneManager::CreateObject("text");
  o->SetLayer(Layer::UI);
  auto* text = o->AddComponent<Label>();
  text->width = 600;
  text->height = 100;
  text->font_size = 32;  // about 10 pixels on this screen
  text->text = "l l l l l l l l";
  auto ink = [&](float x) {
    o->localPosition = {x, 0, 0};
    phone_renderer->DrawFrame();
    SDL_RenderPresent(phone_target);
    long sum = 0;
    const auto* px = static_cast<const Uint8*>(phone->pixels);
    for (int y = 0; y < phone->h; ++y)
      for (int i = 0; i < phone->w; ++i) sum += px[y * phone->pitch + i * 4];  // red
    return sum;
  };
  std::vector<long> inks;
  for (float x = 0; x < 4; x += 0.29f) inks.push_back(ink(x));
  const auto [least, most] = std::minmax_element(inks.begin(), inks.end());
  EXPECT_GT(*least, 0);
  EXPECT_LE(*most - *least, *most / 50) << "ink from " << *least << " to " << *most;
  phone_renderer.reset();
  SDL_DestroyRenderer(phone_target);
  SDL_FreeSurface(phone);
}
