#pragma once
// Advertising switches derived from the settings table.
#include <cstdint>

class AdUtility {
 public:
  // Advertising is on: the setting "adenable" is exactly "adon".
  static bool IsAd();
  // The setting "rynadrate" as an integer (0 when absent or not a number).
  static int32_t RynAdRate();
  // The device language is Japanese, or the setting "worldisad" is exactly "off".
  static bool IsJapan();
};
