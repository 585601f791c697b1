/*
 * Turns a YAML settings table into an ordered list of entries and answers typed lookups on it.
 * LoadFile hands the file's text to Parse, where the YAML library builds a tree and Reader walks
 * it into entries. Loading is strict: an unknown field, a wrong shape or a bad enumeration value
 * throws mw::LoadError, and no partial table is returned. Reading is lenient: the value
 * conversions answer zero or false for text they do not accept.
 */
#include "settings/RynDataAsset.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/LoadError.h"
#include "platform/core/YamlReader.h"

namespace Ryn {

using Extensions::DATA_TYPE;
using Extensions::DEVICE_TYPE;
using Extensions::LOAD_TYPE;

namespace {

// The white space .NET-style number parsing skips around a number.
bool IsNumberSpace(char c) {
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Narrows the view without copying, so the result lives only as long as the caller's text.
std::string_view TrimNumberSpace(std::string_view s) {
  while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
  return s;
}

// ---- reading the table file ----

struct Reader {
  std::string file;

  [[noreturn]] void Fail(const YAML::Node& where, const std::string& problem) const {
    throw mw::LoadError(file, where.Mark().is_null() ? 0 : where.Mark().line + 1, problem);
  }

  std::string Text(const YAML::Node& n, const std::string& field) const {
    // A field with nothing after its colon reads as empty text. That suits "value", while
    // enumerations and booleans then refuse it because "" matches none of their choices.
    if (n.IsNull()) return "";
    if (!n.IsScalar()) Fail(n, "\"" + field + "\" must be a single value, not a list or map");
    return n.Scalar();
  }

  // An enumeration field by member name or number.
  template <class E>
  E Enum(const YAML::Node& n, const std::string& field,
         std::initializer_list<std::pair<const char*, E>> members) const {
    const std::string text = Text(n, field);
    std::string names;
    for (const auto& [name, member] : members) {
      // Both forms are compared as exact text: "ANDROID" and "1" give the same member, but
      // "android" and "01" fail. When nothing matches, names has collected every choice for the
      // message.
      if (text == name || text == std::to_string(static_cast<int32_t>(member))) return member;
      names += names.empty() ? name : std::string(", ") + name;
    }
    Fail(n, "\"" + field + "\" is \"" + text + "\"; expected one of " + names);
  }

  Data Entry(const YAML::Node& n) const {
    if (!n.IsMap()) Fail(n, "an entry must be a map with key and value");
    Data d;
    bool has_key = false;
    for (const auto& field : n) {
      const std::string name = field.first.as<std::string>();
      const YAML::Node& v = field.second;
      if (name == "key") {
        // Checked before Text, which would turn the null into "" and hide the omission.
        if (v.IsNull()) Fail(v, "\"key\" is empty");
        d.key = Text(v, name);
        has_key = true;
      } else if (name == "value") {
        d.value = Text(v, name);
      } else if (name == "devicetype") {
        d.devicetype = Enum<DEVICE_TYPE>(
            v, name,
            {{"ALL", DEVICE_TYPE::ALL}, {"ANDROID", DEVICE_TYPE::ANDROID}, {"IOS", DEVICE_TYPE::IOS}});
      } else if (name == "loadtype") {
        d.loadtype = Enum<LOAD_TYPE>(v, name, {{"ON", LOAD_TYPE::ON}, {"OFF", LOAD_TYPE::OFF}});
      } else if (name == "datatype") {
        d.datatype = Enum<DATA_TYPE>(v, name, {{"APPLI", DATA_TYPE::APPLI}, {"GAME", DATA_TYPE::GAME}});
      } else if (name == "isdelete") {
        const std::string text = Text(v, name);
        if (text != "true" && text != "false") Fail(v, "\"isdelete\" must be true or false");
        d.isdelete = text == "true";
      } else {
        // Rejecting unknown names makes a misspelt field stop the load instead of silently leaving
        // its default in place.
        Fail(field.first, "unknown entry field \"" + name + "\"");
      }
    }
    if (!has_key) Fail(n, "entry without \"key\"");
    return d;
  }

  RynDataAsset Table(const YAML::Node& root) const {
    if (!root.IsMap()) Fail(root, "the settings table must be a map with \"datas\"");
    RynDataAsset asset;
    bool has_datas = false;
    for (const auto& field : root) {
      const std::string name = field.first.as<std::string>();
      const YAML::Node& v = field.second;
      if (name == "datas") {
        has_datas = true;
        // The key itself is present, so has_datas stays true, and the loop goes on to read any
        // remaining fields.
        if (v.IsNull()) continue;  // an empty table
        if (!v.IsSequence()) Fail(v, "\"datas\" must be a list of entries");
        // File order is kept because GetData picks the first match.
        for (const auto& entry : v) asset.datas.push_back(Entry(entry));
      } else if (name == "isconect") {
        const std::string text = Text(v, name);
        if (text != "true" && text != "false") Fail(v, "\"isconect\" must be true or false");
        asset.isconect = text == "true";
      } else {
        Fail(field.first, "unknown table field \"" + name + "\"");
      }
    }
    if (!has_datas) Fail(root, "the settings table has no \"datas\"");
    return asset;
  }
};

}  // namespace

RynDataAsset RynDataAsset::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw mw::LoadError(path, 0, "cannot open the settings table");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

RynDataAsset RynDataAsset::Parse(const std::string& text, const std::string& file) {
  YAML::Node root;
  try {
    // Syntax errors surface here; the second try covers conversions made while walking the
    // finished tree.
    root = mw::YamlReader::Load(text);
  } catch (const YAML::Exception& e) {
    throw mw::LoadError(file, e.mark.is_null() ? 0 : e.mark.line + 1, e.msg);
  }
  Reader reader{file};
  try {
    return reader.Table(root);
  } catch (const YAML::Exception& e) {  // a key of a map that is not text, and the like
    throw mw::LoadError(file, e.mark.is_null() ? 0 : e.mark.line + 1, e.msg);
  }
}

bool RynDataAsset::HasKey(const std::string& key) const {
  // Ignores devicetype, unlike GetData, so a key held only by an IOS entry is true here and null
  // there.
  return std::any_of(datas.begin(), datas.end(), [&](const Data& d) { return d.key == key; });
}

const Data* RynDataAsset::GetData(const std::string& key) const {
  for (const Data& d : datas) {
    if (d.key != key) continue;
    // The first match wins, so an ALL entry listed before an ANDROID one hides it. The returned
    // pointer refers into datas and is good only until that vector changes.
    if (d.devicetype == DEVICE_TYPE::ANDROID || d.devicetype == DEVICE_TYPE::ALL) return &d;
  }
  return nullptr;
}

bool RynDataAsset::ToBool(std::string_view text) {
  static constexpr std::string_view kTrue = "true";
  // Equal length keeps kTrue[i] in range below. Nothing is trimmed, so "TRUE" is true while "
  // true" and "1" are false.
  if (text.size() != kTrue.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != kTrue[i]) return false;
  return true;
}

int32_t RynDataAsset::ToInt(std::string_view text) {
  text = TrimNumberSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    // Just one sign is taken; a second, as in "+-5", reaches the digit loop and gives 0.
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  // Accumulate towards the negative side, which holds one more value than the positive side.
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Testing after each digit keeps value far from the 64-bit limit however long the text is. The
    // bound lets 2147483648 through, because with a minus sign it is the valid minimum; without
    // one, the last line turns it into 0.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return 0;
  }
  if (negative) return static_cast<int32_t>(-value);
  return value > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(value);
}

float RynDataAsset::ToFloat(std::string_view text) {
  text = TrimNumberSpace(text);
  bool negative = false;
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  } else if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // from_chars takes no sign of its own here, so "+-1" and "--1" stay invalid.
  if (text.empty() || text.front() == '+' || text.front() == '-') return 0.0f;
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "1.5f" gives 0 although 1.5 was read. A number out of
  // float's range, such as "1e99", sets ec and also gives 0.
  if (ec != std::errc() || end != text.data() + text.size()) return 0.0f;
  return negative ? -value : value;
}

}  // namespace Ryn
