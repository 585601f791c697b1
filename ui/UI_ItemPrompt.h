#pragma once
// The line over an item's close-up that takes another item: it says how the two meet. With another item
// in hand it shows that item's picture and asks for a tap on the close-up's picture; with nothing else
// in hand it says to choose one first. Hidden over every other view.
#include <string>

#include "platform/core/Component.h"

namespace mw {
class GameObject;
class Label;
class Sprite;
}  // namespace mw

class UI_ItemPrompt : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;   // the plate, shown only over such a close-up
  mw::Label* label = nullptr;      // the prompt's words
  mw::Sprite* icon = nullptr;      // the picture of the item in hand
  mw::GameObject* disc = nullptr;  // the disc behind that picture, shown only while an item is in hand

  static constexpr const char* kUseHeld = "Tap the picture to use this on it.";
  static constexpr const char* kChooseFirst = "Choose an item, then tap the picture.";

  // Shows the plate: `held_item` is the item in hand (its picture is shown), or "" for none.
  void Show(const std::string& held_item);
  // Hides the plate.
  void Hide();

  static void Register();
};
