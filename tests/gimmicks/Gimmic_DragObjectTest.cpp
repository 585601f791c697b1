// The slot puzzle: pieces dragged into slots build the code of the filled slots in slot order, only
// accepted pieces count, a piece dropped outside every slot changes nothing, filled slots snap their
// piece into place, and the answer is accepted only with every slot filled.
#include "gimmicks/DragMagnet.h"
#include "gimmicks/DragMoveObject.h"
#include "gimmicks/Gimmic_DragObject.h"
#include "gimmicks/StageEventTrigger.h"
#include "gimmicks/StagePhysicsTrigger.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

namespace {
class SlotPuzzleTest : public GimmickTest {
 protected:
  void SetUp() override {
    GimmickTest::SetUp();
    mw::GameObject* board = mw::SceneManager::CreateObject("Board");
    puzzle = board->AddComponent<Gimmic_DragObject>();
    puzzle->answer_text = "0123";
    puzzle->autocheck = true;
    Record(puzzle->clear, "clear");
    Record(puzzle->faild, "faild");
    for (int i = 0; i < 4; ++i) {
      mw::GameObject* slot = Box("Slot" + std::to_string(i), {SlotX(i), -3, 0}, {1.5f, 1.5f, 1});
      slot->GetComponent<mw::Collider>()->contacts = true;
      slots.push_back(slot);
      puzzle->set_space.push_back(slot);
    }
    for (int i = 0; i < 4; ++i) {
      mw::GameObject* piece = Box("Piece" + std::to_string(i), {SlotX(i), 3, 0});
      piece->GetComponent<mw::Collider>()->contacts = true;
      piece->AddComponent<DragMoveObject>();
      auto* tap = piece->AddComponent<StageEventTrigger>();
      tap->On_Press.AddListener("press", [this, piece] { puzzle->Event_ObjectPress(piece); });
      tap->On_Release.AddListener("release", [this] { puzzle->Event_ObjectRelease(); });
      pieces.push_back(piece);
      puzzle->drag_obj.push_back(piece);
      // each slot accepts its own piece
      slots[i]->AddComponent<StagePhysicsTrigger>()->target = {piece};
      slots[i]->AddComponent<DragMagnet>()->targets = {piece};
    }
  }
  static float SlotX(int i) { return -4.5f + 3 * i; }
  // Drops piece `p` a little off the centre of slot `s` (-1: into empty space).
  void Drop(int p, int s) {
    mw::Vec3 at = pieces[p]->position();
    mw::Vec2 to = s < 0 ? mw::Vec2{at.x, 0} : mw::Vec2{SlotX(s) + 0.3f, -3.2f};
    Drag({at.x, at.y}, to);
    Frames(1);  // the slots are read one frame after the release
  }
  Gimmic_DragObject* puzzle = nullptr;
  std::vector<mw::GameObject*> slots, pieces;
};
}  // namespace

TEST_F(SlotPuzzleTest, CodeListsTheFilledSlotsAndClearsOnlyWhenAllHoldTheirPiece) {
  Drop(0, 0);
  EXPECT_EQ(puzzle->InputText(), "0");
  EXPECT_EQ(pieces[0]->localPosition, slots[0]->localPosition);     // snapped
  EXPECT_FALSE(slots[0]->GetComponent<mw::Collider>()->enabled());  // locked while filled

  Drop(2, 1);  // slot 1 does not accept piece 2
  EXPECT_EQ(puzzle->InputText(), "0");
  Drop(3, -1);  // outside every slot
  EXPECT_EQ(puzzle->InputText(), "0");
  EXPECT_EQ(slots[0]->GetComponent<StagePhysicsTrigger>()->object_name, "Piece0");

  Drop(1, 1);
  Drop(3, 3);
  EXPECT_EQ(puzzle->InputText(), "013");
  Drop(2, 2);
  EXPECT_EQ(puzzle->InputText(), "0123");
  EXPECT_EQ(events, (std::vector<std::string>{"faild", "faild", "faild", "faild", "faild", "clear"}));

  // taking a piece out again opens its slot and drops its index
  events.clear();
  Drop(1, -1);
  EXPECT_EQ(puzzle->InputText(), "023");
  EXPECT_TRUE(slots[1]->GetComponent<mw::Collider>()->enabled());
  EXPECT_EQ(events, std::vector<std::string>{"faild"});
}

TEST_F(SlotPuzzleTest, ManualCheckComparesTheLastCode) {
  puzzle->autocheck = false;
  Drop(0, 0);
  EXPECT_TRUE(events.empty());
  puzzle->answer_text = "0";
  puzzle->InputCheck();
  EXPECT_EQ(events, std::vector<std::string>{"clear"});
}
