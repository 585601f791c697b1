#pragma once
// An on/off setting of the player's kept in the preference store as "on" or "off"; anything but "off"
// (nothing stored yet included) counts as on, so a fresh install has it on.
class StoredSwitch {
 public:
  // The stored switch under `key`.
  static bool On(const char* key);
  // Stores the switch under `key` (durable when it returns).
  static void Set(const char* key, bool on);
};
