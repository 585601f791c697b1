/*
 * Chooses between English and Japanese and translates label texts through a map keyed by the
 * English text. Load, Use and Change set the language, LoadTable and SetTable set the map, and
 * both paths end in Refresh, which hands Text to the labels again. The state is static, so the
 * whole program shares one language and one table.
 */
#include "engine/Language.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/DataFile.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/SystemInfo.h"
#include "platform/widgets/Label.h"

namespace {
constexpr const char* kLanguageKey = "opt_language";

// Adds to `out` without clearing it, so a later file wins for a repeated key. After an exception,
// entries already stored stay in.
void ReadTable(const std::string& path, std::map<std::string, std::string>& out) {
  try {
    DataFile::ReadFile(path, [&](const YAML::Node& n, mw::LoadContext& ctx) {
      if (!n.IsMap()) ctx.Fail(n, "expected a map of English text to Japanese text");
      for (const auto& kv : n) {
        if (!kv.first.IsScalar() || !kv.second.IsScalar()) ctx.Fail(kv.first, "expected text: text");
        std::string ja = kv.second.Scalar();
        if (!ja.empty()) out[kv.first.Scalar()] = std::move(ja);  // an empty translation keeps English
      }
    });
  } catch (const std::exception& e) {
    mw::Log::Warning(std::string("language: ") + e.what() + "; those labels show in English");
  }
}
}  // namespace

std::string Language::Code(Kind kind) {
  return kind == Kind::Japanese ? "ja" : "en";
}

std::string Language::Name(Kind kind) {
  return kind == Kind::Japanese ? "日本語" : "English";
}

void Language::Load() {
  auto& prefs = mw::PrefsStore::Instance();
  std::string code = prefs.GetString(kLanguageKey, "");
  // Any other stored value counts as none and is replaced; a system language of "fr", for example,
  // stores "en".
  if (code != "ja" && code != "en") {
    code = mw::SystemInfo::Language() == "ja" ? "ja" : "en";
    prefs.SetString(kLanguageKey, code);
  }
  Use(code == "ja" ? Kind::Japanese : Kind::English);
}

void Language::Use(Kind kind) {
  current_ = kind;
  Refresh();
}

void Language::Change(Kind kind) {
  mw::PrefsStore::Instance().SetString(kLanguageKey, Code(kind));
  Use(kind);
}

void Language::LoadTable(const std::string& data_dir) {
  std::map<std::string, std::string> table;
  ReadTable(data_dir + "/text/ui.ja.yaml", table);
  std::vector<std::string> items;
  std::error_code ec;
  // With `ec`, a missing items folder gives an empty loop instead of an exception, so the UI table
  // still takes effect.
  for (const auto& entry : std::filesystem::directory_iterator(data_dir + "/items", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 8 && name.ends_with(".ja.yaml")) items.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting fixes which file wins when two translate the same
  // text.
  std::sort(items.begin(), items.end());
  for (const std::string& path : items) ReadTable(path, table);
  SetTable(std::move(table));
}

void Language::SetTable(std::map<std::string, std::string> japanese) {
  japanese_ = std::move(japanese);
  Refresh();
}

std::string Language::Text(const std::string& english) {
  if (current_ != Kind::Japanese) return english;
  auto it = japanese_.find(english);
  return it == japanese_.end() ? english : it->second;
}

void Language::Refresh() {
  // The count goes up on every call, so labels get a new number even though the function is the
  // same.
  mw::Label::SetTranslator([](const std::string& text) { return Text(text); }, ++generation_);
}
