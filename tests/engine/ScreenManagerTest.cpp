// Location moves: a move swaps the shown layer with the parked place of the new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ScreenManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "tests/platform/EmptyScene.h"

namespace {

class ScreenManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    mw::GameObject* root = mw::SceneManager::CreateObject("Screen");
    screen_ = root->AddComponent<ScreenManager>();
    // Location 0 at the stage position, the others parked side by side.
    for (int i = 0; i < 8; ++i) {
      mw::GameObject* layer = root->AddChild("Sc0" + std::to_string(i));
      layer->localPosition = {i * 20.0f, 0, 1};
      screen_->screen_set.push_back(layer);
    }
    screen_->InitScreen();
  }
  void TearDown() override { mw::Engine::Shutdown(); }
  float X(int location) const { return screen_->screen_set[location]->localPosition.x; }

  ScreenManager* screen_ = nullptr;
};

TEST_F(ScreenManagerTest, AMoveSwapsTheShownLayerWithTheNewOnesParkedPlace) {
  screen_->ScreenMove(3);
  EXPECT_EQ(X(3), 0);
  EXPECT_EQ(X(0), 60);
  EXPECT_EQ(screen_->now_screen, 3);
  EXPECT_EQ(screen_->prev_screen, 0);

  screen_->ScreenMove(4);  // layer 3 takes layer 4's place, layer 4 comes to the stage position
  EXPECT_EQ(X(4), 0);
  EXPECT_EQ(X(3), 80);
  EXPECT_EQ(screen_->screen_set[4]->localPosition.z, 1);
  EXPECT_EQ(screen_->now_screen, 4);
  EXPECT_EQ(screen_->prev_screen, 3);

  screen_->ScreenMove(4);  // the shown location: nothing moves
  EXPECT_EQ(X(4), 0);
  EXPECT_EQ(X(3), 80);
  EXPECT_EQ(screen_->prev_screen, 4);

  // Every layer is still at a distinct place: exactly one at the stage position.
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) xs.push_back(X(i));
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{0, 20, 40, 60, 80, 100, 120, 140}));
}

TEST_F(ScreenManagerTest, InitRecordsTheStagePositionFromLocationZero) {
  screen_->screen_set[0]->localPosition = {5, 6, 7};
  screen_->now_screen = 2;
  screen_->prev_screen = 1;
  screen_->InitScreen();
  EXPECT_EQ(screen_->now_screen, 0);
  EXPECT_EQ(screen_->prev_screen, 1);
  screen_->ScreenMove(2);
  EXPECT_EQ(screen_->screen_set[2]->localPosition, (mw::Vec3{5, 6, 7}));
}

TEST_F(ScreenManagerTest, ALocationTheStageLacksMovesNothing) {
  for (int bad : {-1, 8, 42}) screen_->ScreenMove(bad);
  EXPECT_EQ(screen_->now_screen, 0);
  EXPECT_EQ(X(0), 0);
}

}  // namespace
