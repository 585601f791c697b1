// Dragging scrolls the shared texture 0.7 of its height per 1000 pixels down, wrapping past 1 back to
// 0. The offset belongs to the art, so every sprite showing it scrolls along.
#include "gimmicks/SharedMaterial.h"
#include "gimmicks/SpriteDrug.h"
#include "platform/widgets/Sprite.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

TEST_F(GimmickTest, SpriteDrugScrollsTheSharedTextureAndWraps) {
  SharedMaterial::ResetAll();
  mw::GameObject* tape = Box("Tape", {0, 5, 0}, {4, 4, 1});  // screen y 460
  tape->AddComponent<mw::Sprite>()->sprite_name = "tape";
  tape->AddComponent<SpriteDrug>();

  struct Step {
    float down_pixels;  // finger movement, positive downwards
    float want;
  };
  const Step steps[] = {{1000, 0.7f}, {-200, 0.56f}, {700, 0.05f}, {-100, 0.98f}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.down_pixels);
    mw::Input::QueuePointerDown({640, 460});
    Frames(1);
    mw::Input::QueuePointerMove({640, 460 + s.down_pixels});
    Frames(1);
    mw::Input::QueuePointerUp({640, 460 + s.down_pixels});
    Frames(1);
    mw::Vec2 offset = SharedMaterial::MainTextureOffset("tape");
    EXPECT_NEAR(offset.y, s.want, 1e-4);
    EXPECT_EQ(offset.x, 0);
  }
  EXPECT_TRUE(mw::Log::Contains("SpriteDrug offset (0.0000, 0.5600)"));
  SharedMaterial::ResetAll();
}
