#pragma once
// Display facts that layout code reads: tablet or not, density ratios for native and web views, and
// the density in dots per inch. The values settle once, before the first read, and stay for the run;
// this build always settles on the phone defaults and records them in the preference store.
#include <cstdint>
#include <string>

class DeviceInfo {
 public:
  // The preference "Dpi" when it exists, else 0.
  static int32_t Dpi();
  // Density ratio for native views (0.5 after start-up).
  static float DpiRatio();
  // Density ratio for web views (2.0 after start-up).
  static float WebDpiRatio();
  // True exactly when the preference "istablet" reads "true" after start-up (never, as it is reset).
  static bool IsTablet();
  static int32_t GetAndroidAPILevel();
  // Empty: this build has no Android model name.
  static std::string GetAndroidType();
  static std::string GetiPhoneType();

  // When DpiRatio is not above 0: sets the phone defaults (0.5, 2.0, not a tablet) and stores them as
  // "DpiRatio", "WebDpiRatio" and "istablet"; otherwise changes nothing.
  static void GetDispInfo();
  // Sets both ratios from a display density bucket (120, 240, 320, 480, 640; any other gives 1 and 1).
  static void GetAndroidRatio(int32_t densitydpi);
  // The marketing name of an iOS hardware identifier ("iPhone7,2" -> "iPhone6"); "iPhone4(Unknown)" for
  // any identifier not in the table.
  static std::string AppleDeviceType(const std::string& type);
  // Nothing to ask the system for on this platform.
  static void GetSystemInfo() {}

  // Tests: forgets the settled values, so the next read settles them again against the current store.
  static void Reset();

 private:
  // Runs the start-up steps once, before any member is used.
  static void EnsureInitialised();

  static inline bool initialised_ = false;
  static inline int32_t dpi_ = 0;
  static inline float dpi_ratio_ = 0.0f;
  static inline float web_dpi_ratio_ = 0.0f;
  static inline bool is_tablet_ = false;
  static inline int32_t android_api_level_ = 0;
  static inline std::string iphone_type_;
};
