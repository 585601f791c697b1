#pragma once
// The item box: which item each slot holds, its picture and selection frame, and the one current item
// state that scripts test ("item_knife_01_use" while the knife is in hand). A tap on a slot cycles it
// through selected, zoomed and deselected. Items live as long as the stage scene; nothing is stored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ItemSetting.h"
#include "platform/core/Component.h"

namespace mw {
class GameObject;
class Sprite;
}  // namespace mw

class ItemManager : public mw::Component {
 public:
  ItemSetting item_setting;  // the stage's item table (descriptions)
  // The slots in order; each has a 2D collider and the children "UseItem" (sprite: the picture) and
  // "ItemSelect" (the selection frame), and digits in its name that give its index.
  std::vector<mw::GameObject*> item_box;
  std::vector<mw::Sprite*> item_sprite;  // per slot; a slot is empty exactly when its sprite is disabled
  // Items whose close-up takes another item: with one item in hand, a tap on such an item's slot opens
  // its close-up and keeps the first in hand, so it can be used on the picture (scene setting).
  std::vector<std::string> takes_items;

 protected:
  std::vector<mw::GameObject*> item_select;  // per slot: the selection frame

 public:
  std::vector<std::string> box_state;  // per slot: the item's name or "none"
  // "" (nothing selected), or the item's name + "_use" (selected) or + "_up" (zoomed). Scripts test it
  // with a substring test on the item's name.
  std::string item_state;

 protected:
  int32_t pre_item_state = -1;  // slot of the last selection; -1 when nothing is selected

 public:
  // Builds the slot lists, every slot empty and its collider off. Called once by the start sequence.
  void InitItem();
  // Puts `item_name` into the first empty slot (logs and adds nothing when the box is full); `use` also
  // selects it.
  void ItemEnable(const std::string& item_name, bool use);
  // Empties the first slot holding `item_name` and clears any selection (logs when no slot holds it).
  // Slots do not shift.
  void ItemDisable(const std::string& item_name);
  // Sets the selection of slot `box_num`: "none" clears it, "use" selects, "up" zooms, "" (a tap) or
  // anything else cycles selected -> zoomed -> deselected, or selects a slot other than the last one.
  void ChangeItemState(int box_num, const std::string& state);
  // Empties every slot and clears the selection.
  void ItemAllReset();
  // The item in hand (selected or zoomed), or "" when nothing is.
  std::string HeldItem() const;
  // Whether `item_name`'s close-up takes another item (it is one of takes_items).
  bool Takes(const std::string& item_name) const;
  // Slot `box_num`'s item becomes the one in hand, selected; its frame shows.
  void HoldSlot(int box_num) { ChangeItemState(box_num, "use"); }
  // The slot of the item in hand, -1 when nothing is.
  int32_t HeldSlot() const { return item_state.empty() ? -1 : pre_item_state; }
  // Keeps each held item's picture as the item is now (the pouch's icon loses its keypad once the
  // keypad has let go).
  void LateUpdate() override;

  static void Register();

 private:
  // Whether slot `slot` holds nothing.
  bool SlotEmpty(size_t slot) const;
  // Hides the selection frame of every slot.
  void HideFrames();
};
