// Screen <-> world conversion of the two cameras, and the built-in cameras used when a scene has none.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Camera.h"

using namespace mw;

namespace {
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("S");
  }
  void TearDown() override { Engine::Shutdown(); }
};

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}
}  // namespace

TEST_F(CameraTest, BuiltInCamerasMapDesignScreenAroundTheOrigin) {
  Camera* main = Camera::Main();
  Camera* ui = Camera::UI();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(main->ui);
  EXPECT_TRUE(ui->ui);
  // 100 px per world unit, y up in the world and down on the screen
  ExpectNear(main->WorldToScreen({1, 1, 7}), {740, 860});
  Vec3 w = main->ScreenToWorld({0, 0}, 3);
  EXPECT_NEAR(w.x, -6.4, 1e-4);
  EXPECT_NEAR(w.y, 9.6, 1e-4);
  EXPECT_NEAR(w.z, 3, 1e-4);
  // the UI camera's unit is the design pixel
  ExpectNear(ui->WorldToScreen({100, 100, 0}), {740, 860});
  ExpectNear(ui->ScreenToWorld({1280, 1920}, 0).xy(), {640, -960});
}

// A taller design screen shows more above and below at the same scale, centred on the same point.
TEST_F(CameraTest, ATallDesignScreenKeepsTheScaleAndMovesTheCentreDown) {
  Screen::SetTall(true);
  Screen::SetSize(390, 844);  // 1280 x 2770
  ExpectNear(Camera::Main()->WorldToScreen({1, 1, 0}), {740, 1385 - 100});
  Vec3 top = Camera::Main()->ScreenToWorld({0, 0}, 0);
  EXPECT_NEAR(top.y, 13.85, 1e-4);
  ExpectNear(Camera::UI()->ScreenToWorld({1280, 2770}, 0).xy(), {640, -1385});
  Screen::Reset();
  ExpectNear(Camera::UI()->ScreenToWorld({1280, 1920}, 0).xy(), {640, -960});
}

TEST_F(CameraTest, SceneCameraFollowsItsObjectAndSizeAndIsPickedByKind) {
  GameObject* o = SceneManager::CreateObject("Main Camera");
  o->localPosition = {20, 0, -10};
  auto* cam = o->AddComponent<Camera>();
  cam->orthographic_size = 19.2f;  // 50 px per unit
  GameObject* u = SceneManager::CreateObject("UI Camera");
  auto* uic = u->AddComponent<Camera>();
  uic->ui = true;
  uic->orthographic_size = 960;

  EXPECT_EQ(Camera::Main(), cam);
  EXPECT_EQ(Camera::UI(), uic);
  ExpectNear(cam->WorldToScreen({22, 1, 0}), {740, 910});
  Vec3 back = cam->ScreenToWorld({740, 910}, 10);
  EXPECT_NEAR(back.x, 22, 1e-4);
  EXPECT_NEAR(back.y, 1, 1e-4);
  EXPECT_NEAR(back.z, 0, 1e-4);  // depth is measured from the camera

  o->SetActive(false);  // an inactive camera does not count: the built-in one takes over
  EXPECT_NE(Camera::Main(), cam);
  ExpectNear(Camera::Main()->WorldToScreen({0, 0, 0}), {640, 960});
  GameObject::Destroy(u);
  Engine::Tick(1.0f / 60);
  EXPECT_NE(Camera::UI(), nullptr);
  EXPECT_TRUE(Camera::UI()->ui);
}
