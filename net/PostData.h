#pragma once
// One field of a form sent to the game server. The value may be of any type; only texts and 32-bit
// integers are sent, a field of any other type is left out of the form.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace RynTransmission {

class PostData {
 public:
  std::string key;
  std::any value;

  // A field named `_key`; a text literal is kept as text.
  template <class V>
  PostData(std::string _key, V&& _value) : key(std::move(_key)), value(Normalise(std::forward<V>(_value))) {}

  const std::string& Key() const { return key; }
  const std::any& Value() const { return value; }

  // The value as it is sent: a text unchanged, a 32-bit integer in decimal; nullopt for other types.
  std::optional<std::string> FormText() const {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* number = std::any_cast<int32_t>(&value)) return std::to_string(*number);
    return std::nullopt;
  }

 private:
  template <class V>
  static std::any Normalise(V&& v) {
    if constexpr (std::is_convertible_v<V, std::string>) {
      return std::any(std::string(std::forward<V>(v)));
    } else {
      return std::any(std::decay_t<V>(std::forward<V>(v)));
    }
  }
};

}  // namespace RynTransmission
