#pragma once
// The packaged settings table: an ordered list of entries, read by key with typed conversion of the
// value text. Duplicate keys are allowed (one entry per platform); the first applicable entry wins.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "settings/Data.h"

namespace Ryn {

class RynDataAsset {
 public:
  std::vector<Data> datas;
  bool isconect = false;  // authoring flag; nothing reads it at run time

  // Reads a table file (YAML: `isconect`, and `datas` as a list of entries with the fields of Data);
  // throws mw::LoadError naming the file and line when it is missing or malformed.
  static RynDataAsset LoadFile(const std::string& path);
  // The same for text already in memory; `file` names it in error messages.
  static RynDataAsset Parse(const std::string& text, const std::string& file);

  // Number of entries.
  int Count() const { return static_cast<int>(datas.size()); }
  // The entries themselves (not copies): writing through them changes the table.
  std::span<Data> GetDatas() { return datas; }

  // True when any entry has exactly this key (case-sensitive), whatever platform it is for.
  bool HasKey(const std::string& key) const;

  // The value of the first entry for this platform with this key, converted to T (bool, int32_t, float
  // or std::string); T's zero value when no entry applies or the text does not convert.
  template <class T>
  T Convert(const std::string& key) const {
    const Data* entry = GetData(key);
    if (!entry) return T{};
    if constexpr (std::is_same_v<T, bool>) {
      return ToBool(entry->value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
      return ToInt(entry->value);
    } else if constexpr (std::is_same_v<T, float>) {
      return ToFloat(entry->value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return entry->value;
    } else {
      return T{};
    }
  }

  // The conversions Convert applies to a value text.
  // True exactly when the text, lower-cased, is "true".
  static bool ToBool(std::string_view text);
  // A decimal 32-bit integer with optional sign and surrounding white space; 0 otherwise (also on overflow).
  static int32_t ToInt(std::string_view text);
  // A decimal or exponent float with optional sign and surrounding white space; 0 otherwise.
  static float ToFloat(std::string_view text);

 private:
  // First entry in list order with this key whose platform is ALL or ANDROID; IOS entries are passed
  // over. Null when none applies.
  const Data* GetData(const std::string& key) const;
};

}  // namespace Ryn
