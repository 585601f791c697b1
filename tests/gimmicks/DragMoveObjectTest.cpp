// A dragged object follows the finger; with a box it stops at the edges, and a coordinate just outside
// the box (within 0.01) still follows on that frame before the clamp pulls it back.
#include "gimmicks/DragMoveObject.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

TEST_F(GimmickTest, DragMoveObjectFollowsTheFingerWithinItsBox) {
  struct Case {
    const char* what;
    bool limit_on;
    mw::Vec3 start;  // local, under a parent at (2, 0)
    mw::Vec2 by;     // finger movement in one frame, world units
    mw::Vec3 want;   // local afterwards
  };
  const Case cases[] = {
      {"no box", false, {0, 0, 0}, {3, -2}, {3, -2, 0}},
      {"inside the box", true, {0, 0, 0}, {0.3f, -0.4f}, {0.3f, -0.4f, 0}},
      {"far beyond the box", true, {0, 0, 0}, {5, 4}, {1, 1, 0}},
      {"0.005 outside follows", true, {1.005f, 0, 0}, {-0.5f, 0}, {0.505f, 0, 0}},
      {"0.02 outside is clamped", true, {1.02f, 0, 0}, {-0.5f, 0}, {1, 0, 0}},
      {"y outside, x still slides", true, {0, 1.02f, 0}, {0.5f, -0.5f}, {0.5f, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    mw::GameObject* parent = mw::SceneManager::CreateObject("Tray");
    parent->localPosition = {2, 0, 0};
    mw::GameObject* piece = Box("Piece", c.start, {1, 1, 1}, parent);
    auto* drag = piece->AddComponent<DragMoveObject>();
    drag->limit_on = c.limit_on;
    drag->limit_min = {-1, -1, -1};
    drag->limit_max = {1, 1, 1};

    mw::Vec3 at = piece->position();
    Down(at.x, at.y);
    Move(at.x + c.by.x, at.y + c.by.y);
    EXPECT_NEAR(piece->localPosition.x, c.want.x, 1e-3);
    EXPECT_NEAR(piece->localPosition.y, c.want.y, 1e-3);
    EXPECT_NEAR(piece->localPosition.z, c.want.z, 1e-3);
    Up(at.x + c.by.x, at.y + c.by.y);
  }
}

TEST_F(GimmickTest, DragMoveObjectKeepsTheGrabOffset) {
  mw::GameObject* piece = Box("Piece", {0, 0, 0}, {2, 2, 1});
  piece->AddComponent<DragMoveObject>();
  Drag({0.5f, 0.5f}, {3.5f, -1.5f});  // grabbed off-centre
  EXPECT_NEAR(piece->localPosition.x, 3, 1e-3);
  EXPECT_NEAR(piece->localPosition.y, -2, 1e-3);
}
