/*
 * Works out the user's locale and turns it into a language code or an English name. Both lookups
 * go through CurrentLocale, which tries the override, SDL's list and LANG in turn, passes each
 * text through ParseLocale and takes the first that names a language. The override is the one
 * piece of shared state and sits behind a mutex; the answer is worked out afresh on each call, so
 * a new override shows at the next one.
 */
#include "platform/services/SystemInfo.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace mw {
namespace {
struct InfoState {
  std::mutex mutex;
  std::optional<std::string> locale_override;
};
// Allocated once and not deleted, so the mutex stays usable during static destruction.
InfoState& State() {
  static InfoState* state = new InfoState();
  return *state;
}

struct Locale {
  std::string language;  // lower case, empty when unknown
  std::string rest;      // country or script, lower case ("jp", "hant", "tw")
};

// Reads "ja_JP.UTF-8", "zh-Hant-TW", "en_US@euro"; "C" and "POSIX" name no language.
Locale ParseLocale(const std::string& text) {
  Locale locale;
  size_t i = 0;
  // The casts to unsigned char matter: the cctype functions are undefined for negative char
  // values.
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
    locale.language += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
  // Two or three letters make a language; anything else, such as "C" or an empty text, gives an
  // empty Locale, which CurrentLocale takes as "try the next source".
  if (locale.language.size() < 2 || locale.language.size() > 3 || locale.language == "posix") return {};
  // "zh-Hant-TW" runs this loop twice and leaves rest as "hant-tw". "ja_JP.UTF-8" leaves "jp",
  // because the dot ends the loop.
  while (i < text.size() && (text[i] == '_' || text[i] == '-')) {
    ++i;
    std::string part;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i])))
      part += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    if (!locale.rest.empty()) locale.rest += '-';
    locale.rest += part;
  }
  return locale;
}

// Does not return an empty language: each source is checked before it is used, and English is the
// last resort.
Locale CurrentLocale() {
  std::optional<std::string> forced;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    forced = State().locale_override;
  }
  // An override that does not parse is passed over, and the system is asked as if none were set.
  if (forced) {
    Locale l = ParseLocale(*forced);
    if (!l.language.empty()) return l;
  }
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    Locale found;
    // SDL ends the list with an entry whose language is null, and country may be null too. The
    // entries are one allocation, so a single SDL_free releases them.
    for (SDL_Locale* it = list; it->language && found.language.empty(); ++it)
      found = ParseLocale(std::string(it->language) + (it->country ? std::string("_") + it->country : ""));
    SDL_free(list);
    if (!found.language.empty()) return found;
  }
  if (const char* lang = std::getenv("LANG")) {
    Locale l = ParseLocale(lang);
    if (!l.language.empty()) return l;
  }
  return Locale{"en", ""};
}

bool IsTraditionalChinese(const std::string& rest) {
  for (const char* mark : {"hant", "tw", "hk", "mo"})
    if (rest.find(mark) != std::string::npos) return true;
  return false;
}
}  // namespace

std::string SystemInfo::Language() {
  return CurrentLocale().language;
}

std::string SystemInfo::LanguageName() {
  static const struct {
    const char* code;
    const char* name;
  } kNames[] = {
      {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
      {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
      {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
      {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
      {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
      {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
      {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
      {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
      {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"sk", "Slovak"},
      {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
      {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
  };
  const Locale locale = CurrentLocale();
  // Chinese is settled before the table because its name depends on the script or region as well
  // as the code.
  if (locale.language == "zh")
    return IsTraditionalChinese(locale.rest) ? "ChineseTraditional" : "ChineseSimplified";
  for (const auto& entry : kNames)
    if (locale.language == entry.code) return entry.name;
  return "Unknown";
}

void SystemInfo::SetLanguageOverride(std::optional<std::string> locale) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().locale_override = std::move(locale);
}

void SystemInfo::Reset() {
  SetLanguageOverride(std::nullopt);
}

}  // namespace mw
