#pragma once
// The language the player reads the game in: English, or Japanese. Taken from the system language at
// the first start ("ja" gives Japanese, anything else English), then stored as "opt_language" ("en" or
// "ja") and changed from the menu. English is the source of every text; each Japanese text is looked up
// beside it, and whatever has no Japanese yet shows in English.
//
// Labels of the UI (and item descriptions) are translated through one table, English text to Japanese,
// read from data/text/ui.ja.yaml and every data/items/*.ja.yaml; story texts carry their own Japanese.
#include <functional>
#include <map>
#include <string>

class Language {
 public:
  enum class Kind { English, Japanese };

  // The language shown now; English until Load or Use.
  static Kind Current() { return current_; }
  // The stored code of a language: "en" or "ja".
  static std::string Code(Kind kind);
  // The menu's name of a language, in that language ("English", "日本語").
  static std::string Name(Kind kind);
  // Reads the stored language into Current; when none is stored, takes the system language and stores it.
  static void Load();
  // Current becomes `kind` for this run without storing it (tests).
  static void Use(Kind kind);
  // Current becomes `kind`, stored (durable when it returns), and every label lays itself out again.
  static void Change(Kind kind);

  // Reads the translation table: data/text/ui.ja.yaml and every data/items/*.ja.yaml under `data_dir`.
  // A file that cannot be read leaves one log line and the table without it; the game never stops on it.
  static void LoadTable(const std::string& data_dir);
  // Replaces the table (tests).
  static void SetTable(std::map<std::string, std::string> japanese);
  // `english` in the current language: its Japanese from the table, or `english` itself when there is none.
  static std::string Text(const std::string& english);

 private:
  // Points labels at Text, and tells them the table or the language changed.
  static void Refresh();

  static inline Kind current_ = Kind::English;
  static inline std::map<std::string, std::string> japanese_;
  static inline int generation_ = 0;
};
