/*
 * Keeps typed preferences in one static map that is filled from the store on first use. Built
 * reads the index and hands each entry to ReadEntry, and the public methods reach the map through
 * it. Writes only touch the map and set the changed flag; Flush turns the values back into text
 * and writes them with a new index. Text and ReadEntry must agree on the text form of each type,
 * and Suffix and ReadEntry on the type suffixes.
 */
#include "settings/MyPlayerPrefs.h"

#include <charconv>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"

namespace {

// built says whether values reflects the store yet; changed decides whether Flush has anything to
// write, and only a rebuild clears it.
struct Cache {
  bool built = false;
  bool changed = false;
  std::map<std::string, MyPlayerPrefs::Value> values;
};

Cache& Storage() {
  static Cache cache;
  return cache;
}

mw::PrefsStore& Store() {
  return mw::PrefsStore::Instance();
}

// Succeeds only when the whole text is one number in range: "12x" stops at the x and fails, as do
// empty text and a leading space or plus sign.
template <class T>
bool ParseNumber(const std::string& text, T* out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Floats as the shortest text that reads back to the same value.
std::string FloatText(float value) {
  // 32 characters are enough for the shortest form of any float, so the error code needs no check.
  char buffer[32];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ptr);
}

std::string Text(const MyPlayerPrefs::Value& value) {
  struct {
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FloatText(v); }
    // ReadEntry compares with exactly "True", so this spelling is part of the stored format.
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
  } visitor;
  return std::visit(visitor, value);
}

// The case numbers are positions in the Value variant (int32_t, float, bool, text), so reordering
// its types means reordering these.
const char* Suffix(const MyPlayerPrefs::Value& value) {
  switch (value.index()) {
    case 0:
      return MyPlayerPrefs::Integer;
    case 1:
      return MyPlayerPrefs::Float;
    case 2:
      return MyPlayerPrefs::Boolean;
    default:
      return MyPlayerPrefs::String;
  }
}

// One index entry back into the cache; an entry of an unknown type or with an unreadable number is
// left out (with a warning for the number, which only a damaged store holds).
void ReadEntry(Cache& cache, const std::string& entry) {
  // The last two characters are the type suffix and the rest is the key: "volume_i" is the integer
  // "volume". Anything shorter cannot hold a suffix.
  if (entry.size() < 2) return;
  const std::string key = entry.substr(0, entry.size() - 2);
  const std::string suffix = entry.substr(entry.size() - 2);
  if (suffix == MyPlayerPrefs::Integer) {
    int32_t v = 0;
    if (ParseNumber(Store().GetString(key, "0"), &v))
      cache.values[key] = v;
    else
      mw::Log::Warning("MyPlayerPrefs: stored value of \"" + key + "\" is not an integer; left out");
  } else if (suffix == MyPlayerPrefs::Float) {
    float v = 0;
    if (ParseNumber(Store().GetString(key, "0.0"), &v))
      cache.values[key] = v;
    else
      mw::Log::Warning("MyPlayerPrefs: stored value of \"" + key + "\" is not a number; left out");
  } else if (suffix == MyPlayerPrefs::Boolean) {
    cache.values[key] = Store().GetString(key, "False") == "True";
  } else if (suffix == MyPlayerPrefs::String) {
    cache.values[key] = Store().GetString(key, "");
  }
}

// Fills the cache once, and again after Reload. Values are cleared first, so a rebuild drops
// changes that were not flushed.
Cache& Built() {
  Cache& cache = Storage();
  if (cache.built) return cache;
  cache.built = true;
  cache.changed = false;
  cache.values.clear();
  const std::string index = Store().GetString(MyPlayerPrefs::kIndexKey, "");
  if (index.empty()) return cache;
  std::stringstream entries(index);
  for (std::string entry; std::getline(entries, entry, ',');) ReadEntry(cache, entry);
  return cache;
}

}  // namespace

bool MyPlayerPrefs::HasKey(const std::string& key) {
  return Built().values.count(key) != 0;
}

// Replaces the type along with the value, so a key last set as text can become an integer.
void MyPlayerPrefs::Put(const std::string& key, Value value) {
  Cache& cache = Built();
  cache.values[key] = std::move(value);
  cache.changed = true;
}

// The pointer leads into the map and stays good until the key is deleted or the cache is cleared
// or rebuilt; null means the key is absent.
const MyPlayerPrefs::Value* MyPlayerPrefs::Find(const std::string& key) {
  Cache& cache = Built();
  auto it = cache.values.find(key);
  return it == cache.values.end() ? nullptr : &it->second;
}

void MyPlayerPrefs::DeleteKey(const std::string& key) {
  Cache& cache = Built();
  // A removal is a change too, so the next Flush rewrites the index without the key; otherwise the
  // next start would bring it back with its type's default.
  if (cache.values.erase(key)) cache.changed = true;
  // Done even when the cache did not hold the key, so keys written to the store directly go too.
  Store().DeleteKey(key);
}

void MyPlayerPrefs::DeleteAll() {
  mw::Log::Warning("PlayerPrefs::DeleteAll()");
  Cache& cache = Built();
  cache.values.clear();
  // Makes the next Flush write an empty index.
  cache.changed = true;
  Store().DeleteAll();
}

void MyPlayerPrefs::Flush() {
  Cache& cache = Built();
  if (cache.changed) {
    // The index is rebuilt from the whole map in key order: integer "a" and boolean "b" give
    // "a_i,b_b".
    std::string index;
    for (const auto& [key, value] : cache.values) {
      Store().SetString(key, Text(value));
      if (!index.empty()) index += ',';
      index += key + Suffix(value);
    }
    Store().SetString(kIndexKey, index);
  }
  // Save runs even without cache changes, since DeleteKey and other users of the store write to it
  // directly.
  Store().Save();
}

std::string MyPlayerPrefs::ShowTable() {
  std::string table;
  for (const auto& [key, value] : Built().values) table += key + " -> " + Text(value) + "\n";
  return table;
}

bool MyPlayerPrefs::hashTableChanged() {
  return Built().changed;
}

const std::map<std::string, MyPlayerPrefs::Value>& MyPlayerPrefs::playerPrefsHashtable() {
  return Built().values;
}

// The rebuild waits for the next use, which calls Built.
void MyPlayerPrefs::Reload() {
  Storage().built = false;
}
