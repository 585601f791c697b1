#pragma once
// The buzz the player feels when the game says no: a wrong code on a code panel, or an item in hand
// that does not fit what was tapped. It goes to the device the window installed (a gamepad's rumble,
// a phone's motor) while the menu's switch is on; stored as "opt_buzz" ("on"/"off"; anything but
// "off" counts as on). Without a device nothing is felt, shown or logged.
class Buzz {
 public:
  static constexpr const char* kKey = "opt_buzz";
  // How hard and how long each buzz is.
  static constexpr float kWrongCodeStrength = 0.7f;
  static constexpr int kWrongCodeMs = 220;
  static constexpr float kRefusedItemStrength = 0.4f;
  static constexpr int kRefusedItemMs = 90;

  // The stored switch.
  static bool On();
  // Stores the switch (durable when it returns).
  static void Set(bool on);
  // A code panel judged a code the player entered wrong: one firm buzz.
  static void WrongCode();
  // The player tapped something with an item in hand that does not fit it: one short buzz.
  static void RefusedItem();
};
