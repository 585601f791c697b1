// The panel holder: a scene without panels initialises without complaint, and the fade panel it holds
// is initialised.
#include <gtest/gtest.h>

#include "engine/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Fade.h"

namespace {

TEST(UIManagerTest, InitialisesOnlyThePanelsTheSceneHas) {
  mw::testing::StartEmptyScene();
  auto* ui = mw::SceneManager::CreateObject("UIManager")->AddComponent<UIManager>();
  ui->InitUI();  // the title screen and the stage select lack most panels

  mw::GameObject* fade_object = mw::SceneManager::CreateObject("Fade");
  auto* tween = fade_object->AddComponent<mw::TweenAlpha>();
  ui->fade = fade_object->AddComponent<UI_Fade>();
  ui->fade->obj = fade_object;
  ui->InitUI();
  EXPECT_EQ(ui->fade->tween, tween);
  mw::Engine::Shutdown();
}

}  // namespace
