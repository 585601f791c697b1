// The item box: filling and emptying slots, the tap cycle of one slot, the box-full and
// missing-item cases and the trace lines of items entering and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ItemManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/play/Trace.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"

namespace {

class ItemManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    mw::Log::Clear();
    mw::Trace::Clear();
    mw::GameObject* root = mw::SceneManager::CreateObject("ItemManager");
    root->SetLayer(mw::Layer::UI);
    items_ = root->AddComponent<ItemManager>();
    // Six slots as the stage UI has them: a collider, the picture and the selection frame.
    for (int i = 0; i < 6; ++i) {
      mw::GameObject* slot = root->AddChild("ItemBox_0" + std::to_string(i));
      slot->AddComponent<mw::BoxCollider2D>();
      slot->AddChild("UseItem")->AddComponent<mw::Sprite>();
      slot->AddChild("ItemSelect");
      items_->item_box.push_back(slot);
    }
    items_->InitItem();
  }
  void TearDown() override { mw::Engine::Shutdown(); }

  mw::Sprite* Picture(int i) const {
    return items_->item_box[i]->Find("UseItem")->GetComponent<mw::Sprite>();
  }
  bool Tappable(int i) const { return items_->item_box[i]->GetComponent<mw::BoxCollider2D>()->enabled(); }
  // Which selection frames are shown, slot by slot.
  std::vector<bool> Frames() const {
    std::vector<bool> shown;
    for (auto* slot : items_->item_box) shown.push_back(slot->Find("ItemSelect")->activeSelf());
    return shown;
  }
  std::vector<bool> OnlyFrame(int i) const {
    std::vector<bool> shown(6, false);
    if (i >= 0) shown[i] = true;
    return shown;
  }
  void Fill(std::initializer_list<const char*> names) {
    for (const char* n : names) items_->ItemEnable(n, false);
  }
  // The trace lines without their time stamps.
  static std::vector<std::string> TraceEvents() {
    std::vector<std::string> out;
    for (const auto& line : mw::Trace::Lines()) out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }

  ItemManager* items_ = nullptr;
};

TEST_F(ItemManagerTest, StartsEmptyWithEverySlotOff) {
  EXPECT_EQ(items_->box_state, std::vector<std::string>(6, "none"));
  EXPECT_EQ(items_->item_sprite.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(Picture(i)->enabled());
    EXPECT_FALSE(Tappable(i));
  }
  EXPECT_EQ(Frames(), OnlyFrame(-1));
  EXPECT_EQ(items_->item_state, "");
}

TEST_F(ItemManagerTest, PickingUpFillsTheFirstFreeSlotAndUseSelectsIt) {
  items_->ItemEnable("item_glove_01", false);
  items_->ItemEnable("item_knife_01", true);
  EXPECT_EQ(items_->box_state[0], "item_glove_01");
  EXPECT_EQ(items_->box_state[1], "item_knife_01");
  EXPECT_EQ(Picture(1)->sprite_name, "item_knife_01");
  EXPECT_TRUE(Picture(1)->enabled());
  EXPECT_TRUE(Tappable(1));
  EXPECT_EQ(items_->item_state, "item_knife_01_use");
  EXPECT_EQ(Frames(), OnlyFrame(1));
  EXPECT_EQ(TraceEvents(), (std::vector<std::string>{"item+ item_glove_01", "item+ item_knife_01"}));
}

TEST_F(ItemManagerTest, TapsOnOneSlotCycleSelectedZoomedDeselected) {
  Fill({"item_a_01", "item_b_01", "item_c_01", "item_d_01", "item_e_01"});
  struct Step {
    int slot;
    const char* state;
    int frame;
  } steps[] = {
      {2, "item_c_01_use", 2}, {2, "item_c_01_up", 2},  {2, "", -1},  // select, zoom, put back
      {2, "item_c_01_use", 2},                                        // and round again
      {4, "item_e_01_use", 4},                                        // another slot: selected at once
      {4, "item_e_01_up", 4},  {2, "item_c_01_use", 2},               // leaving a zoomed slot selects
  };
  for (const Step& s : steps) {
    items_->ChangeItemState(s.slot, "");
    EXPECT_EQ(items_->item_state, s.state) << "tap on slot " << s.slot;
    EXPECT_EQ(Frames(), OnlyFrame(s.frame)) << "tap on slot " << s.slot;
  }
  // The explicit states, as scripts and the pick-up use them.
  items_->ChangeItemState(3, "up");
  EXPECT_EQ(items_->item_state, "item_d_01_up");
  items_->ChangeItemState(3, "");  // zoomed by a script: the next tap puts it back
  EXPECT_EQ(items_->item_state, "");
  items_->ChangeItemState(0, "use");
  items_->ChangeItemState(0, "none");
  EXPECT_EQ(items_->item_state, "");
  EXPECT_EQ(Frames(), OnlyFrame(-1));
  items_->ChangeItemState(0, "");  // after "none" a tap selects again
  EXPECT_EQ(items_->item_state, "item_a_01_use");
}

TEST_F(ItemManagerTest, AFullBoxTakesNothingMore) {
  Fill({"item_a_01", "item_b_01", "item_c_01", "item_d_01", "item_e_01", "item_f_01"});
  items_->ChangeItemState(1, "");
  items_->ItemEnable("item_g_01", true);
  EXPECT_TRUE(mw::Log::Contains("その番号のアイテムはデータに存在しません"));
  EXPECT_EQ(items_->box_state, (std::vector<std::string>{"item_a_01", "item_b_01", "item_c_01", "item_d_01",
                                                         "item_e_01", "item_f_01"}));
  EXPECT_EQ(items_->item_state, "item_b_01_use");  // the refused pick-up selects nothing
  EXPECT_EQ(Frames(), OnlyFrame(1));
  EXPECT_EQ(TraceEvents().back(), "item+ item_f_01");
}

TEST_F(ItemManagerTest, RemovingAnItemClearsAnySelectionAndFreesItsSlotForTheNext) {
  // Which slot is selected when slot 1's item goes: another one, the same one, none.
  for (int selected : {2, 1, -1}) {
    SCOPED_TRACE(selected);
    items_->ItemAllReset();
    Fill({"item_a_01", "item_b_01", "item_c_01"});
    if (selected >= 0) items_->ChangeItemState(selected, "");
    items_->ItemDisable("item_b_01");
    EXPECT_EQ(items_->item_state, "");
    EXPECT_EQ(Frames(), OnlyFrame(-1));
    EXPECT_EQ(items_->box_state[1], "none");
    EXPECT_FALSE(Picture(1)->enabled());
    EXPECT_FALSE(Tappable(1));
    EXPECT_EQ(items_->box_state[2], "item_c_01");  // slots do not shift

    items_->ItemEnable("item_new_01", false);
    EXPECT_EQ(items_->box_state[1], "item_new_01");
    // A tap on the slot selected before starts a fresh cycle rather than zooming.
    if (selected >= 0) {
      items_->ChangeItemState(selected, "");
      EXPECT_EQ(items_->item_state, items_->box_state[selected] + "_use");
    }
  }
}

TEST_F(ItemManagerTest, RemovingAnItemTheBoxDoesNotHoldChangesNothing) {
  Fill({"item_a_01"});
  items_->ChangeItemState(0, "");
  mw::Trace::Clear();
  items_->ItemDisable("item_zz_01");
  EXPECT_TRUE(mw::Log::Contains("その番号のアイテムはボックスに存在しません"));
  EXPECT_EQ(items_->item_state, "item_a_01_use");
  EXPECT_EQ(Frames(), OnlyFrame(0));
  EXPECT_TRUE(TraceEvents().empty());

  items_->ItemDisable("item_a_01");
  EXPECT_EQ(TraceEvents(), std::vector<std::string>{"item- item_a_01"});
}

TEST_F(ItemManagerTest, ResetEmptiesEverySlot) {
  Fill({"item_a_01", "item_b_01"});
  items_->ChangeItemState(1, "");
  mw::Trace::Clear();
  items_->ItemAllReset();
  EXPECT_EQ(items_->box_state, std::vector<std::string>(6, "none"));
  EXPECT_EQ(items_->item_state, "");
  EXPECT_EQ(Frames(), OnlyFrame(-1));
  EXPECT_FALSE(Picture(0)->enabled() || Tappable(0) || Picture(1)->enabled() || Tappable(1));
  EXPECT_EQ(TraceEvents(), (std::vector<std::string>{"item- item_a_01", "item- item_b_01"}));
  items_->ItemEnable("item_c_01", false);
  EXPECT_EQ(items_->box_state[0], "item_c_01");
}

TEST_F(ItemManagerTest, ASlotNumberOutsideTheBoxIsRefused) {
  Fill({"item_a_01"});
  items_->ChangeItemState(0, "");
  for (int bad : {-1, 6, 100}) items_->ChangeItemState(bad, "");
  EXPECT_EQ(items_->item_state, "item_a_01_use");
  EXPECT_EQ(Frames(), OnlyFrame(0));
}

}  // namespace
