#pragma once
// An in-memory key/value store for the current process (stage and item names the usage counter
// reports). Integers are kept shifted by a fixed offset, so they never sit in memory as they are.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

class Session {
 public:
  // Store a value under the key, replacing any earlier one.
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void SetBoolean(const std::string& key, bool value);

  // The stored value; 0, 0.0, "" or false when the key is missing or holds another type.
  static int32_t GetInt(const std::string& key);
  static float GetFloat(const std::string& key);
  static std::string GetString(const std::string& key);
  static bool GetBoolean(const std::string& key);
  // The same, storing `value` first when the key is missing.
  static int32_t GetInt(const std::string& key, int32_t value);
  static float GetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& value);
  static bool GetBoolean(const std::string& key, bool value);

  // Removes one key / every key.
  static void Delete(const std::string& key);
  static void AllDelete();
  // Logs "ShowTable Session\n" and a "\n" + key + " -> " + value line per entry.
  static void ShowTable();

  // The shift of stored integers (wraps around); a deployment constant.
  static inline uint32_t offset = 0x5A3C96E1u;

 private:
  struct Shifted {
    uint32_t bits;
  };
  using Value = std::variant<Shifted, float, bool, std::string>;
  static std::map<std::string, Value>& d();
};
