#include "ui/UI_GestureControl.h"

#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/HitTest.h"
#include "platform/widgets/Label.h"

std::string UI_GestureControl::TextOf(mw::Gesture gesture) {
  switch (gesture) {
    case mw::Gesture::TurnOver:
      return "Turn over (hold U)";
    case mw::Gesture::Shake:
      return "Shake (S)";
    case mw::Gesture::Tilt:
      return "Tilt (arrow keys)";
  }
  // Reached only by a value outside the three gestures.
  return "";
}

void UI_GestureControl::Update() {
  if (!obj) return;
  const std::optional<mw::Gesture> awaited = mw::Input::AwaitedGesture();
  if (!awaited || mw::Input::HasAccelerometer()) {
    handled_ = false;
    if (obj->activeSelf()) obj->SetActive(false);
    return;
  }
  // The button names the gesture only once the player has tried the view's picture (a press on it, not
  // on the toolbars): the picture itself has to give the idea first.
  if (mw::Input::PointerDown() && !mw::HitTest::UIAt(mw::Input::PointerPosition())) handled_ = true;
  const bool shown = handled_;
  if (shown && *awaited != shown_) shown_ = *awaited;
  if (shown && label) label->SetText(TextOf(shown_));
  if (obj->activeSelf() != shown) obj->SetActive(shown);
}

void UI_GestureControl::Perform() {
  if (auto* player = mw::AudioItemPlayer::Current()) player->Play("btn_tap");
  mw::Input::PlayGesture(shown_);
}

void UI_GestureControl::Register() {
  mw::TypeRegistry::Register<UI_GestureControl>("UI_GestureControl")
      .Field("obj", &UI_GestureControl::obj)
      .Field("label", &UI_GestureControl::label)
      .Method("Perform", &UI_GestureControl::Perform);
}
