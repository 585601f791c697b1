#pragma once
// The boot reply of the app server: a JSON object whose members are strings. A member that is absent,
// or not a string, is none: a switch that is none is off, a number that is none is malformed.
#include <cstddef>
#include <optional>
#include <string>

struct InitData {
  std::optional<std::string> apply;
  std::optional<std::string> vintra;
  std::optional<std::string> jisha_webview;
  std::optional<std::string> pause_limit_secound;
  std::optional<std::string> menu_limit_secound;
  std::optional<std::string> menu_limit_count;
  std::optional<std::string> ads_kidou;

  // Replies larger than this, or nested deeper, are refused before parsing.
  static constexpr size_t kMaxReplyBytes = 16 * 1024;
  static constexpr int kMaxDepth = 16;

  // Reads a reply body; false with `error` set when it is too large, too deep, not JSON or not an object.
  static bool Parse(const std::string& body, InitData& out, std::string* error);
  // Only the exact string "1" turns a switch on.
  static bool IsOn(const std::optional<std::string>& value) { return value && *value == "1"; }
  // A decimal number (blanks around it allowed); false for none, garbage, or a value that is not finite.
  static bool ToFloat(const std::optional<std::string>& value, float& out);
  // A whole number in the 32-bit range (blanks and a sign allowed); false otherwise.
  static bool ToInt(const std::optional<std::string>& value, int& out);
  // Deepest nesting of arrays and objects in a JSON text (strings skipped), counting up to `limit` + 1.
  static int NestingDepth(const std::string& text, int limit);
};
