/*
 * Shows or hides the plate as a whole, and sets its text, picture and disc from one string, where
 * an empty string means no item in hand.
 */
#include "ui/UI_ItemPrompt.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

void UI_ItemPrompt::Show(const std::string& held_item) {
  if (!obj) return;
  if (label) label->SetText(held_item.empty() ? kChooseFirst : kUseHeld);
  if (icon) {
    // With nothing in hand the sprite keeps its last name and is only disabled.
    if (!held_item.empty()) icon->SetSpriteName(held_item);
    icon->SetEnabled(!held_item.empty());
  }
  // Acts only on a change: with an item held, empty() is false, so an inactive disc (false ==
  // false) is switched on.
  if (disc && disc->activeSelf() == held_item.empty()) disc->SetActive(!held_item.empty());
  if (!obj->activeSelf()) obj->SetActive(true);
}

void UI_ItemPrompt::Hide() {
  if (obj && obj->activeSelf()) obj->SetActive(false);
}

void UI_ItemPrompt::Register() {
  mw::TypeRegistry::Register<UI_ItemPrompt>("UI_ItemPrompt")
      .Field("obj", &UI_ItemPrompt::obj)
      .Field("label", &UI_ItemPrompt::label)
      .Field("icon", &UI_ItemPrompt::icon)
      .Field("disc", &UI_ItemPrompt::disc);
}
