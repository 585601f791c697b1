#pragma once
// Runtime values as one line of text and back, for records that bring a scene back as it was: numbers
// exactly (floats to the last bit), texts with their tabs, newlines, bars and backslashes escaped, lists
// as elements joined by '|'. Parse returns false on text it did not write, leaving the value alone.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mw {

class StateText {
 public:
  // Writes `v` as one line without tabs or newlines.
  static std::string Write(bool v);
  static std::string Write(int v);
  static std::string Write(float v);
  static std::string Write(const std::string& v);
  static std::string Write(Vec3 v);
  static std::string Write(Color v);
  template <class T>
  static std::string Write(const std::vector<T>& v) {
    std::string out = std::to_string(v.size());
    for (const T& e : v) out += "|" + Write(e);
    return out;
  }

  // Reads what Write wrote into `out`; false (and `out` untouched) on anything else.
  static bool Parse(const std::string& text, bool& out);
  static bool Parse(const std::string& text, int& out);
  static bool Parse(const std::string& text, float& out);
  static bool Parse(const std::string& text, std::string& out);
  static bool Parse(const std::string& text, Vec3& out);
  static bool Parse(const std::string& text, Color& out);
  template <class T>
  static bool Parse(const std::string& text, std::vector<T>& out) {
    std::vector<std::string> parts = Split(text);
    if (parts.empty()) return false;
    int n = 0;
    if (!Parse(parts[0], n) || n < 0 || static_cast<size_t>(n) != parts.size() - 1) return false;
    std::vector<T> values(parts.size() - 1);
    for (size_t i = 1; i < parts.size(); ++i)
      if (!Parse(parts[i], values[i - 1])) return false;
    out = std::move(values);
    return true;
  }

  // Splits at the bars that are not escaped; the parts keep their escapes.
  static std::vector<std::string> Split(const std::string& text);
};

}  // namespace mw
