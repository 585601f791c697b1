// The lift puts the object's widget and its direct children's in front (depth 4000), not deeper ones.
#include "gimmicks/RenderFrontThanPanels.h"
#include "platform/widgets/Widget.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

TEST_F(GimmickTest, RenderFrontThanPanelsLiftsItsObjectAndDirectChildren) {
  mw::GameObject* key = mw::SceneManager::CreateObject("Key");
  mw::GameObject* ring = key->AddChild("Ring");
  mw::GameObject* gem = ring->AddChild("Gem");
  auto* own = key->AddComponent<mw::Widget>();
  auto* child = ring->AddComponent<mw::Widget>();
  auto* grandchild = gem->AddComponent<mw::Widget>();
  own->depth = 3;
  child->depth = 5;
  grandchild->depth = 7;
  key->AddComponent<RenderFrontThanPanels>();
  Frames(1);
  EXPECT_EQ(own->depth, 4000);
  EXPECT_EQ(child->depth, 4000);
  EXPECT_EQ(grandchild->depth, 7);
}
