#pragma once
// The game's read facade of the settings table: typed reads by key, with or without a fallback. It
// reads the one table RynDataUtility caches, so values refreshed from the server show here at once.
#include <cstdint>
#include <string>

#include "settings/RynDataAsset.h"

namespace Ryn {

class RynData {
 public:
  // True when any entry has this key, whatever its platform.
  static bool HasKey(const std::string& key);

  // The applicable entry's value converted to T; T's zero value when the key is absent, no entry
  // applies to this platform or the text does not convert.
  template <class T>
  static T Get(const std::string& key) {
    return data().Convert<T>(key);
  }
  // As Get(key) when the key exists (even if only for another platform), else `defaultvalue`.
  template <class T>
  static T Get(const std::string& key, const T& defaultvalue) {
    return HasKey(key) ? Get<T>(key) : defaultvalue;
  }

  // Typed shorthands for Get; a missing text is the empty string.
  static bool GetBool(const std::string& key) { return Get<bool>(key); }
  static bool GetBool(const std::string& key, bool defaultvalue) { return Get<bool>(key, defaultvalue); }
  static int32_t GetInt(const std::string& key) { return Get<int32_t>(key); }
  static int32_t GetInt(const std::string& key, int32_t defaultvalue) {
    return Get<int32_t>(key, defaultvalue);
  }
  static float GetFloat(const std::string& key) { return Get<float>(key); }
  static float GetFloat(const std::string& key, float defaultvalue) { return Get<float>(key, defaultvalue); }
  static std::string GetString(const std::string& key) { return Get<std::string>(key); }
  static std::string GetString(const std::string& key, const std::string& defaultvalue) {
    return Get<std::string>(key, defaultvalue);
  }

 private:
  // The shared table, loaded on first use. A table that cannot be loaded here (mid-run, where nobody
  // catches) is logged once and read as empty, so every read gives its default.
  static const RynDataAsset& data();
};

}  // namespace Ryn
