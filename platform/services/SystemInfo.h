#pragma once
// The device's language, as the game asks for it (the screen and its safe area are Screen's).
#include <optional>
#include <string>

namespace mw {

class SystemInfo {
 public:
  // The user's preferred language as a lower-case ISO 639 code ("ja", "en"): the override, else SDL's
  // preferred locales, else $LANG, else "en".
  static std::string Language();
  // The same language as an English word ("Japanese", "English", "ChineseSimplified", ...; "Unknown" for a
  // language outside the list), the form the boot request sends.
  static std::string LanguageName();
  // Forces the locale ("ja_JP", "zh-Hant", ...) for play scripts and tests; std::nullopt asks the system.
  static void SetLanguageOverride(std::optional<std::string> locale);

  // Drops the language override.
  static void Reset();
};

}  // namespace mw
