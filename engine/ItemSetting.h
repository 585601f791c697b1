#pragma once
// The item table of a stage: per item its name (also the name of its picture and of its zoom upscreen)
// and the description shown when it is zoomed. Scenes name a file under data/items/ or write the list
// inline (`item_setting: items/stage01.yaml`).
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeRegistry.h"

// A description for one state of an item as its close-up shows it: it holds while the object at path
// `shown` is active, or while the object at path `hidden` is not (paths from a scene root,
// "House/Upscreen/item_book_01/Up_Book_Open"). `icon`, when set, is the picture the item box shows
// meanwhile (the box opened, its lock gone).
struct ItemStateText {
  std::string shown;
  std::string hidden;
  std::string text;
  std::string icon;
};

struct ItemData {
  std::string sprite_name;  // "item_" + a word + "_" + two digits
  std::string text;
  std::vector<ItemStateText> states = {};  // the first that holds replaces `text`

  // The description as the item is now: the text of the first state that holds in the loaded scenes,
  // else `text`.
  const std::string& TextNow() const;
  // The item box's picture as the item is now: the icon of the first state that holds, when it names
  // one, else `sprite_name`.
  const std::string& IconNow() const;

 private:
  // The first state that holds in the loaded scenes, or null.
  const ItemStateText* StateNow() const;
};

// The ordered entries of the table.
class ItemDataList {
 public:
  std::vector<ItemData> items;

  // Number of entries.
  int Count() const { return static_cast<int>(items.size()); }
  // Entry `index` (0 .. Count() - 1).
  ItemData& operator[](int index) { return items[static_cast<size_t>(index)]; }
  const ItemData& operator[](int index) const { return items[static_cast<size_t>(index)]; }
  // Appends an entry.
  void Add(ItemData entry) { items.push_back(std::move(entry)); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
};

struct ItemSetting {
  ItemDataList data;
};

namespace mw {

template <>
struct FieldCodec<ItemStateText> {
  static void Read(const YAML::Node& n, ItemStateText& out, LoadContext& ctx);
};
template <>
struct FieldCodec<ItemData> {
  static void Read(const YAML::Node& n, ItemData& out, LoadContext& ctx);
};
// A list of item entries, inline or as a file name relative to the data folder.
template <>
struct FieldCodec<ItemSetting> {
  static void Read(const YAML::Node& n, ItemSetting& out, LoadContext& ctx);
};

}  // namespace mw
