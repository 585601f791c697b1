// What the renderer asks of the art library: nothing for sprites out of sight, and the art of scenes
// that are gone is let go.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/render/ArtLibrary.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Sprite.h"
#include "platform/services/SystemInfo.h"
#include "tests/platform/EmptyScene.h"

using namespace mw;

namespace {
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::kDesignWidth / 4, Screen::kDesignHeight / 4,
                                             32, SDL_PIXELFORMAT_RGBA32);
    target = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<Renderer>(target, art);
  }
  void TearDown() override {
    renderer.reset();
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    Engine::Shutdown();
  }
  void Star(const std::string& name, Vec3 at, float size) {
    GameObject* o = SceneManager::CreateObject(name);
    o->SetLayer(Layer::UI);
    o->localPosition = at;
    auto* s = o->AddComponent<Sprite>();
    s->sprite_name = "test_star";
    s->width = s->height = size;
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
