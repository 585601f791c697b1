/*
 * Turns values into single-line text and back through matching Write and Parse overloads. Vec3 and
 * Color are floats joined by commas; texts get an opening quote and escapes, which leaves raw bars
 * free to separate list elements. Split cuts a list at those bars for the header's list template,
 * which parses each part as its element type. A Parse assigns its target only once the whole text
 * has been accepted.
 */
#include "platform/core/StateText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace mw {
namespace {

bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // The whole text must be used up: "1.5x" stops at the x and fails.
  if (end != text.c_str() + text.size()) return false;
  out = v;
  return true;
}

// Three or four floats joined by commas.
bool ParseFloats(const std::string& text, float* out, size_t count) {
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    // The last number takes all that remains, so a surplus one is refused: with three wanted,
    // "1,2,3,4" hands "3,4" to ParseFloat. Values read before a failure stay in `out`, which is
    // why callers pass a local array.
    const size_t comma = i + 1 < count ? text.find(',', start) : text.size();
    if (comma == std::string::npos) return false;
    if (!ParseFloat(text.substr(start, comma - start), out[i])) return false;
    start = comma + 1;
  }
  return start == text.size() + 1;
}

}  // namespace

std::string StateText::Write(bool v) {
  return v ? "1" : "0";
}

std::string StateText::Write(int v) {
  return std::to_string(v);
}

std::string StateText::Write(float v) {
  // Whole numbers below 100000 (most positions, angles and scales) are their digits: the shortest text
  // that to_chars would give them too, without its search.
  if (v > -100000.0f && v < 100000.0f && v != 0.0f) {
    // The range test has to come first, as casting a float beyond int's range is undefined. Zero
    // goes to to_chars because an int would lose the sign of -0.
    const int whole = static_cast<int>(v);
    if (static_cast<float>(whole) == v) return std::to_string(whole);
  }
  char buf[32];
  // the shortest text that reads back as the same float
  auto [end, error] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, error == std::errc() ? end : buf);
}

std::string StateText::Write(const std::string& v) {
  std::string out;
  out.reserve(v.size() + 2);
  out += '"';  // so that an empty text is still a value
  for (char c : v) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '|':
        // No raw bar is left in the result: a|b becomes "a\pb, with no closing quote.
        out += "\\p";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string StateText::Write(Vec3 v) {
  return Write(v.x) + "," + Write(v.y) + "," + Write(v.z);
}

std::string StateText::Write(Color v) {
  return Write(v.r) + "," + Write(v.g) + "," + Write(v.b) + "," + Write(v.a);
}

bool StateText::Parse(const std::string& text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

bool StateText::Parse(const std::string& text, int& out) {
  int v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Trailing characters and numbers too large for an int are both refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool StateText::Parse(const std::string& text, float& out) {
  return ParseFloat(text, out);
}

bool StateText::Parse(const std::string& text, std::string& out) {
  if (text.empty() || text[0] != '"') return false;
  std::string v;
  v.reserve(text.size());
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '|' || c == '\t' || c == '\n') return false;
    if (c != '\\') {
      v += c;
      continue;
    }
    // Steps onto the escaped character; a lone backslash at the end has none.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\':
        v += '\\';
        break;
      case 't':
        v += '\t';
        break;
      case 'n':
        v += '\n';
        break;
      case 'r':
        v += '\r';
        break;
      case 'p':
        v += '|';
        break;
      default:
        return false;
    }
  }
  out = std::move(v);
  return true;
}

bool StateText::Parse(const std::string& text, Vec3& out) {
  float f[3];
  if (!ParseFloats(text, f, 3)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool StateText::Parse(const std::string& text, Color& out) {
  float f[4];
  if (!ParseFloats(text, f, 4)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

std::vector<std::string> StateText::Split(const std::string& text) {
  // Starting with one part means an empty text gives one empty part, not an empty list.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      parts.back() += text[i];
      parts.back() += text[++i];
    } else if (text[i] == '|') {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

}  // namespace mw
