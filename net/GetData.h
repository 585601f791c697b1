#pragma once
// One query parameter of a GET to the game server; the value is turned into text when set. Nothing is
// escaped: callers pass keys and values that need none.
#include <charconv>
#include <string>
#include <type_traits>
#include <utility>

namespace RynTransmission {

class GetData {
 public:
  std::string key;
  std::string value;

  // A parameter `_key` = `_value` as text.
  template <class V>
  GetData(std::string _key, const V& _value) : key(std::move(_key)), value(Text(_value)) {}

  const std::string& Key() const { return key; }
  const std::string& Value() const { return value; }
  // Replace the key, or the value (again as text).
  void EditorSetKey(std::string _key) { key = std::move(_key); }
  template <class V>
  void EditorSetValue(const V& _value) {
    value = Text(_value);
  }
  // "&" + key + "=" + value.
  std::string ToString() const { return "&" + key + "=" + value; }

  // A value's text: texts unchanged, booleans "True"/"False", numbers in their shortest decimal form.
  template <class V>
  static std::string Text(const V& v) {
    if constexpr (std::is_convertible_v<V, std::string>) {
      return std::string(v);
    } else if constexpr (std::is_same_v<V, bool>) {
      return v ? "True" : "False";
    } else {
      static_assert(std::is_arithmetic_v<V>, "a query value is a text, a boolean or a number");
      char buffer[64];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
      return std::string(buffer, result.ptr);
    }
  }
};

}  // namespace RynTransmission
