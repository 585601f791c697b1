#pragma once
// The on-screen stand-in for a device gesture: while a stage waits on the device being turned over,
// shaken or tilted and the device has no accelerometer (a desktop), a small button names the gesture
// and its key; pressing it makes the gesture as the device would. It shows only after the player has
// pressed on the waiting view's picture, so it never names the gesture before the picture suggests it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Input.h"

namespace mw {
class GameObject;
class Label;
}  // namespace mw

class UI_GestureControl : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;  // the button, shown only while a gesture is awaited
  mw::Label* label = nullptr;     // names the gesture and its key

  // The words on the button for a gesture ("Turn over (hold U)").
  static std::string TextOf(mw::Gesture gesture);
  // Every frame: shows the button while a gesture is awaited on a device without an accelerometer and
  // the player has pressed on the view since it began waiting.
  void Update() override;
  // The button: plays the awaited gesture.
  void Perform();

  static void Register();

 private:
  mw::Gesture shown_ = mw::Gesture::TurnOver;
  bool handled_ = false;  // the player pressed on the waiting view since the wait began
};
