#pragma once
// Facts about the device the game asks for: its language and its screen with the safe area.
#include <optional>
#include <string>

namespace mw {

class SystemInfo {
 public:
  // A screen rectangle in pixels, origin at the bottom-left corner (y grows upwards).
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
  };

  static constexpr int kDesignWidth = 1280;
  static constexpr int kDesignHeight = 1920;

  // The user's preferred language as a lower-case ISO 639 code ("ja", "en"): the override, else SDL's
  // preferred locales, else $LANG, else "en".
  static std::string Language();
  // The same language as an English word ("Japanese", "English", "ChineseSimplified", ...; "Unknown" for a
  // language outside the list), the form the boot request sends.
  static std::string LanguageName();
  // Forces the locale ("ja_JP", "zh-Hant", ...) for play scripts and tests; std::nullopt asks the system.
  static void SetLanguageOverride(std::optional<std::string> locale);

  // Screen size in pixels; the window sets it, headless runs keep the design size.
  static int ScreenWidth();
  static int ScreenHeight();
  // Sets the screen size and resets the safe area to the whole screen.
  static void SetScreenSize(int width, int height);
  // The part of the screen not covered by notches or system bars (the whole screen unless set).
  static Rect SafeArea();
  static void SetSafeArea(const Rect& area);
  // Back to the design size with no insets and no language override.
  static void Reset();
};

}  // namespace mw
