/*
 * Keeps the item box: which item each slot holds, which slot is selected, and whether that item is
 * in use or zoomed. InitItem must run first, since it builds box_state, item_sprite and
 * item_select with one entry per item_box slot, and the other methods use a single index across
 * them. ItemEnable and ItemDisable change a slot's content and go through ChangeItemState for the
 * selection, which lives in item_state and pre_item_state. LateUpdate then keeps the pictures in
 * step with the item data.
 */
#include "engine/ItemManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"
#include "platform/play/Trace.h"
#include "platform/widgets/Sprite.h"

namespace {

void SetColliderEnabled(mw::GameObject* slot, bool on) {
  if (!slot) return;
  if (auto* collider = slot->GetComponent<mw::Collider>()) collider->SetEnabled(on);
}

}  // namespace

void ItemManager::InitItem() {
  item_sprite.clear();
  item_select.clear();
  box_state.clear();
  for (mw::GameObject* slot : item_box) {
    mw::GameObject* picture = slot ? slot->Find("UseItem") : nullptr;
    mw::Sprite* sprite = picture ? picture->GetComponent<mw::Sprite>() : nullptr;
    mw::GameObject* frame = slot ? slot->Find("ItemSelect") : nullptr;
    if (!sprite || !frame) {
      mw::Log::Error("ItemManager: item slot " + (slot ? slot->Path() : std::string("(none)")) +
                     " lacks a \"UseItem\" sprite or an \"ItemSelect\" child");
    }
    // Pushed even when null, so that the lists stay aligned with item_box; later uses check for
    // null.
    item_sprite.push_back(sprite);
    item_select.push_back(frame);
    box_state.push_back("none");
    if (sprite) sprite->SetEnabled(false);
    if (frame) frame->SetActive(false);
    SetColliderEnabled(slot, false);
  }
}

bool ItemManager::SlotEmpty(size_t slot) const {
  // A slot whose picture is missing from the scene is judged by its state alone.
  if (mw::Sprite* sprite = item_sprite[slot]) return !sprite->enabled();
  return box_state[slot] == "none";
}

// Takes the first empty slot, so gaps are refilled: with "a", "none", "b" the new item lands in
// slot 1. With a full box nothing is added.
void ItemManager::ItemEnable(const std::string& item_name, bool use) {
  size_t slot = 0;
  while (slot < box_state.size() && !SlotEmpty(slot)) ++slot;
  if (slot == box_state.size()) {
    mw::Log::Info("その番号のアイテムはデータに存在しません");
    return;
  }
  box_state[slot] = item_name;
  if (mw::Sprite* sprite = item_sprite[slot]) {
    // The item's name serves as the picture at first; LateUpdate swaps in the icon from the item
    // data if there is one.
    sprite->sprite_name = item_name;
    sprite->SetEnabled(true);
  }
  SetColliderEnabled(item_box[slot], true);
  mw::Trace::Emit("item+ " + item_name);
  if (use) ChangeItemState(static_cast<int>(slot), "use");
}

// Removes the first slot holding the name; a second copy of the item stays in the box.
void ItemManager::ItemDisable(const std::string& item_name) {
  size_t slot = 0;
  while (slot < box_state.size() && box_state[slot] != item_name) ++slot;
  if (slot == box_state.size()) {
    mw::Log::Info("その番号のアイテムはボックスに存在しません");
    return;
  }
  // Drops the current selection even when it was on another slot.
  ChangeItemState(static_cast<int>(slot), "none");
  box_state[slot] = "none";
  if (mw::Sprite* sprite = item_sprite[slot]) sprite->SetEnabled(false);
  SetColliderEnabled(item_box[slot], false);
  mw::Trace::Emit("item- " + item_name);
}

// Any state other than "none", "use" or "up" acts as a tap that cycles. With "key" in slot 0, the
// first tap gives "key_use", the second "key_up", and the third "" with pre_item_state back at -1.
// A tap on a different slot starts again at "_use".
void ItemManager::ChangeItemState(int box_num, const std::string& state) {
  if (box_num < 0 || box_num >= static_cast<int>(box_state.size())) {
    mw::Log::Error("ItemManager: no item slot " + std::to_string(box_num));
    return;
  }
  const std::string& name = box_state[static_cast<size_t>(box_num)];
  mw::Log::Info(name);
  // Done before the state is chosen, so the early returns below leave no frame lit and at most one
  // is lit afterwards.
  HideFrames();

  if (state == "none") {
    item_state = "";
    pre_item_state = -1;
    return;
  }
  if (state == "use") {
    item_state = name + "_use";
  } else if (state == "up") {
    item_state = name + "_up";
  } else if (box_num != pre_item_state) {
    item_state = name + "_use";
  } else if (item_state == name + "_up") {
    // Third tap on the zoomed slot: put it back.
    item_state = "";
    pre_item_state = -1;
    return;
  } else {
    item_state = name + "_up";
  }
  if (mw::GameObject* frame = item_select[static_cast<size_t>(box_num)]) frame->SetActive(true);
  pre_item_state = box_num;
}

void ItemManager::ItemAllReset() {
  item_state = "";
  pre_item_state = -1;
  HideFrames();
  for (size_t slot = 0; slot < box_state.size(); ++slot) {
    // Traced before the name is overwritten on the next line.
    if (box_state[slot] != "none") mw::Trace::Emit("item- " + box_state[slot]);
    box_state[slot] = "none";
    if (mw::Sprite* sprite = item_sprite[slot]) sprite->SetEnabled(false);
    SetColliderEnabled(item_box[slot], false);
  }
}

std::string ItemManager::HeldItem() const {
  const int32_t slot = HeldSlot();
  // No selection, or an index outside the box, yields an empty name.
  if (slot < 0 || slot >= static_cast<int32_t>(box_state.size())) return "";
  return box_state[static_cast<size_t>(slot)];
}

bool ItemManager::Takes(const std::string& item_name) const {
  // An empty name is refused even if takes_items contains an empty entry.
  return !item_name.empty() &&
         std::find(takes_items.begin(), takes_items.end(), item_name) != takes_items.end();
}

void ItemManager::LateUpdate() {
  for (size_t slot = 0; slot < box_state.size() && slot < item_sprite.size(); ++slot) {
    mw::Sprite* sprite = item_sprite[slot];
    if (!sprite || box_state[slot] == "none") continue;
    // The first entry whose sprite_name equals the held name wins; an item without an entry keeps
    // its present picture. The sprite is written only when the icon differs.
    for (const ItemData& data : item_setting.data) {
      if (data.sprite_name != box_state[slot]) continue;
      if (const std::string& icon = data.IconNow(); sprite->sprite_name != icon) sprite->sprite_name = icon;
      break;
    }
  }
}

void ItemManager::HideFrames() {
  for (mw::GameObject* frame : item_select)
    if (frame) frame->SetActive(false);
}

// item_sprite and item_select are not registered; InitItem derives them from item_box.
void ItemManager::Register() {
  mw::TypeRegistry::Register<ItemManager>("ItemManager")
      .State("box_state", &ItemManager::box_state)
      .State("item_state", &ItemManager::item_state)
      .State("pre_item_state", &ItemManager::pre_item_state)
      .Field("item_setting", &ItemManager::item_setting)
      .Field("item_box", &ItemManager::item_box)
      .Field("takes_items", &ItemManager::takes_items)
      .Method("ItemAllReset", &ItemManager::ItemAllReset);
}
