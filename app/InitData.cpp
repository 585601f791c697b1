/*
 * Turns the body of a boot reply into optional strings and, on request, those strings into
 * numbers. Parse checks the size first, then the nesting through NestingDepth, and only then runs
 * the JSON parser, so the costlier step never sees a text the cheaper one refused. Members stay
 * text until ToFloat or ToInt converts them. On failure all three leave their output untouched, so
 * a default stored there beforehand survives.
 */
#include "app/InitData.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

std::string Trimmed(const std::string& s) {
  const char* blanks = " \t\r\n";
  size_t b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

}  // namespace

// Scans once without parsing: {"a":[1]} gives 2, and an unclosed "[[" also gives 2.
int InitData::NestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if ((c == '}' || c == ']') && depth > 0) {
      // Stray closers are ignored at depth 0; a negative count would hide later openings. "]][["
      // still gives 2.
      --depth;
    }
  }
  return deepest;
}

bool InitData::Parse(const std::string& body, InitData& out, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (body.size() > kMaxReplyBytes)
    return fail("reply of " + std::to_string(body.size()) + " bytes is over the limit of " +
                std::to_string(kMaxReplyBytes));
  // the JSON library recurses once per level, and so does everything that later walks the value
  if (NestingDepth(body, kMaxDepth) > kMaxDepth)
    return fail("reply nested deeper than " + std::to_string(kMaxDepth) + " levels");
  // With exceptions turned off, a syntax error comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded()) return fail("reply is not JSON");
  if (!doc.is_object()) return fail("reply is not a JSON object");
  InitData d;
  auto take = [&doc](const char* key, std::optional<std::string>& member) {
    auto it = doc.find(key);
    // {"apply":1} holds a number, so apply stays none and the switch is off.
    if (it != doc.end() && it->is_string()) member = it->get<std::string>();
  };
  take("apply", d.apply);
  take("vintra", d.vintra);
  take("jisha_webview", d.jisha_webview);
  take("pause_limit_secound", d.pause_limit_secound);
  take("menu_limit_secound", d.menu_limit_secound);
  take("menu_limit_count", d.menu_limit_count);
  take("ads_kidou", d.ads_kidou);
  out = std::move(d);
  return true;
}

bool InitData::ToFloat(const std::optional<std::string>& value, float& out) {
  if (!value) return false;
  std::string s = Trimmed(*value);
  // from_chars takes a minus but no plus, so a leading plus is removed first.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // The end check refuses "10s", and isfinite refuses "inf" and "nan", which from_chars reads as
  // valid.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool InitData::ToInt(const std::optional<std::string>& value, int& out) {
  if (!value) return false;
  std::string s = Trimmed(*value);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "3.5" stops at the point and is refused; 2147483648 is out of range for int.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}
