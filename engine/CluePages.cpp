/*
 * Keeps each stage's notebook pages as one preference string of space-separated "clue@location"
 * words, such as "lamp@2 note@0". Parse is the single reader, used by Read and by Add's duplicate
 * test; Add appends to the stored string and leaves its old words as they are.
 */
#include "engine/CluePages.h"

#include <charconv>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"

std::string CluePages::Key(int stage) {
  return "notebook_" + std::to_string(stage);
}

std::vector<CluePages::Page> CluePages::Parse(const std::string& value, std::vector<std::string>* bad) {
  std::vector<Page> pages;
  std::istringstream words(value);
  std::string word;
  while (words >> word) {
    // Without an '@' this is npos, and adding 1 wraps to 0, so the pointer below stays inside the
    // word until the test refuses it.
    const size_t at = word.rfind('@');
    Page page;
    const char* digits = word.data() + at + 1;
    const char* end = word.data() + word.size();
    bool ok = at != std::string::npos && at > 0 && digits != end;
    if (ok) {
      const auto [stop, error] = std::from_chars(digits, end, page.location);
      // The number must fill the rest of the word: "lamp@2x" stops early and "lamp@-1" is
      // negative, so both are refused.
      ok = error == std::errc() && stop == end && page.location >= 0;
    }
    if (!ok) {
      if (bad) bad->push_back(word);
      continue;
    }
    page.clue = word.substr(0, at);
    bool known = false;
    // The first word for a clue wins: "lamp@2 lamp@5" keeps location 2.
    for (const Page& p : pages) known = known || p.clue == page.clue;
    if (!known) pages.push_back(std::move(page));
  }
  return pages;
}

std::vector<CluePages::Page> CluePages::Read(int stage) {
  std::vector<std::string> bad;
  std::vector<Page> pages = Parse(mw::PrefsStore::Instance().GetString(Key(stage)), &bad);
  for (const std::string& word : bad)
    mw::Log::Warning("clue notebook: \"" + word + "\" in " + Key(stage) + " is no page; it is left out");
  return pages;
}

bool CluePages::Add(int stage, const std::string& clue, int location) {
  // a name with a space or an '@' could not be read back as one page
  if (clue.empty() || clue.find_first_of(" \t\n@") != std::string::npos || location < 0) return false;
  auto& prefs = mw::PrefsStore::Instance();
  const std::string key = Key(stage);
  std::string value = prefs.GetString(key);
  for (const Page& p : Parse(value))
    if (p.clue == clue) return false;
  if (!value.empty() && value.back() != ' ') value += ' ';  // a damaged value keeps what it holds
  prefs.SetString(key, value + clue + "@" + std::to_string(location));
  return true;
}

void CluePages::Clear(int stage) {
  auto& prefs = mw::PrefsStore::Instance();
  if (prefs.HasKey(Key(stage))) prefs.DeleteKey(Key(stage));
}
