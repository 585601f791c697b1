// A lock's close-up keeps its description up while the lock is worked, and the text window covers the
// toolbar's band: the clue notebook and the hotspot reveal must still take a finger there, on the small
// and the tall phone as on the design screen, and go back into the band once the close-up shuts.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameManager.h"
#include "engine/HotspotReveal.h"
#include "platform/core/Screen.h"
#include "platform/input/Collider.h"
#include "platform/input/HitTest.h"
#include "tests/stages/SceneStageTest.h"
#include "ui/UI_Notebook.h"

namespace {

class ToolbarLiftTest : public stage_test::SceneStageTest<GameManager> {
 protected:
  void TearDown() override {
    mw::Screen::Reset();
    SceneStageTest::TearDown();
  }
  // What a finger at the centre of `button` lands on.
  static mw::GameObject* UnderFingerOn(mw::GameObject* button) {
    mw::Collider* hit = mw::HitTest::UIAt(mw::PlayScriptRunner::ScreenPointOf(*button));
    return hit ? hit->gameObject() : nullptr;
  }
};

TEST_F(ToolbarLiftTest, OverALockWithItsDescriptionUpTheNotebookAndTheRevealTakeTheFinger) {
  struct Screen {
    int w, h;
    bool tall;
  };
  for (const Screen& screen : {Screen{1280, 1920, false}, Screen{640, 960, false}, Screen{390, 844, true}}) {
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    TearDown();
    SetUp();
    mw::Screen::SetTall(screen.tall);
    mw::Screen::SetSize(screen.w, screen.h);
    OpenStage(8);
    RunFor(4);  // the opening, then its story told to its end
    Back();
    UI_Toolbar* tool = game->ui->tool;
    mw::GameObject* notebook = tool->bottom.notebook;
    mw::GameObject* reveal = tool->bottom.reveal;
    ASSERT_TRUE(notebook && reveal);
    Hold("item_box_02");
    const std::string slot = "ItemBox_" + std::to_string(SlotOf("item_box_02"));
    Tap(slot);
    Tap(slot);
    ASSERT_EQ(Upscreen(), "item_box_02");
    ASSERT_TRUE(tool->bottom.text_frame->activeInHierarchy());  // its description stays up

    EXPECT_EQ(UnderFingerOn(notebook), notebook);
    EXPECT_EQ(UnderFingerOn(reveal), reveal);
    const mw::Vec2 at = mw::PlayScriptRunner::ScreenPointOf(*reveal);
    mw::Input::QueuePointerDown(at);
    Frames(1);
    EXPECT_TRUE(HotspotReveal::Held());
    mw::Input::QueuePointerUp(at);
    Frames(1);
    Tap("BtnNotebook");
    EXPECT_TRUE(game->ui->notebook->obj->activeInHierarchy());
    game->ui->notebook->NotebookClose();
    Frames(2);
    EXPECT_EQ(Upscreen(), "item_box_02");  // the lock is still there to be worked

    Back();
    EXPECT_EQ(Upscreen(), "");
    EXPECT_FALSE(tool->Lifted());
    EXPECT_EQ(UnderFingerOn(notebook), notebook);  // back in the band, nothing over it
    EXPECT_FLOAT_EQ(notebook->localScale.x, 1.0f);
  }
}

}  // namespace
