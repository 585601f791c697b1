#pragma once
// A typed in-memory cache over the preference store: values change in memory and are written back by
// Flush, together with an index of the managed keys ("KeysInfo": key + type suffix, joined by ",") from
// which the next run rebuilds the cache. Keys must not contain ",".
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

class MyPlayerPrefs {
 public:
  using Value = std::variant<int32_t, float, bool, std::string>;

  // Type suffixes of the index entries.
  static constexpr const char* Integer = "_i";
  static constexpr const char* Float = "_f";
  static constexpr const char* Boolean = "_b";
  static constexpr const char* String = "_s";
  static constexpr const char* kIndexKey = "KeysInfo";

  // Whether the cache holds the key.
  static bool HasKey(const std::string& key);

  // Put a value into the cache, replacing any value of the key, and mark the cache changed; the store
  // sees it at the next Flush.
  static void SetString(const std::string& key, const std::string& value) { SetValue(key, value); }
  static void SetInt(const std::string& key, int32_t value) { SetValue(key, value); }
  static void SetFloat(const std::string& key, float value) { SetValue(key, value); }
  static void SetBoolean(const std::string& key, bool value) { SetValue(key, value); }
  template <class T>
  static void SetValue(const std::string& key, const T& value) {
    Put(key, Value(std::in_place_type<Stored<T>>, value));
  }

  // The cached value; T's zero value ("" for text) when the key is absent or holds another type.
  static std::string GetString(const std::string& key) { return GetValue<std::string>(key); }
  static int32_t GetInt(const std::string& key) { return GetValue<int32_t>(key); }
  static float GetFloat(const std::string& key) { return GetValue<float>(key); }
  static bool GetBoolean(const std::string& key) { return GetValue<bool>(key); }
  template <class T>
  static T GetValue(const std::string& key) {
    const Value* v = Find(key);
    const auto* typed = v ? std::get_if<Stored<T>>(v) : nullptr;
    return typed ? T(*typed) : T{};
  }

  // The cached value; when the key is absent, `defaultValue` is put into the cache (marking it changed)
  // and returned.
  static std::string GetString(const std::string& key, const std::string& defaultValue) {
    return GetValue<std::string>(key, defaultValue);
  }
  static int32_t GetInt(const std::string& key, int32_t defaultValue) {
    return GetValue<int32_t>(key, defaultValue);
  }
  static float GetFloat(const std::string& key, float defaultValue) {
    return GetValue<float>(key, defaultValue);
  }
  static bool GetBoolean(const std::string& key, bool defaultValue) {
    return GetValue<bool>(key, defaultValue);
  }
  template <class T>
  static T GetValue(const std::string& key, const T& defaultValue) {
    if (!HasKey(key)) SetValue(key, defaultValue);
    return GetValue<T>(key);
  }

  // Removes the key from the cache and at once from the store.
  static void DeleteKey(const std::string& key);
  // Warns "PlayerPrefs::DeleteAll()", empties the cache and deletes every key of the whole store (also
  // those written by other parts of the game).
  static void DeleteAll();
  // Writes every cached value and the index when the cache changed during this run, then asks the
  // store to save.
  static void Flush();
  // "key -> value" lines for inspection; changes nothing.
  static std::string ShowTable();

  // Whether the cache changed during this run (stays set once set).
  static bool hashTableChanged();
  // The cache itself, key order.
  static const std::map<std::string, Value>& playerPrefsHashtable();

  // Tests: forgets the cache so the next use rebuilds it from the store, as at a new start.
  static void Reload();

 private:
  // Text literals are kept as std::string, so SetValue("k", "text") stores text.
  template <class T>
  using Stored = std::conditional_t<std::is_convertible_v<T, std::string>, std::string, T>;

  static void Put(const std::string& key, Value value);
  static const Value* Find(const std::string& key);
};
