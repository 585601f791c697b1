/*
 * Converts the two story-text enumerations to and from the names that story files use. Each
 * enumeration has one table of name and value pairs, and both directions search that same table,
 * so a written name reads back as the value it came from. The public functions only choose the
 * table; the two templates do the searching.
 */
#include "engine/SelectCharacter.h"

#include <array>
#include <utility>

namespace {

// The row count is part of the type, so a new enumerator needs its row and a higher count. A count
// above the number of rows would leave null names at the end, which ValueIn must not compare with
// a string.
constexpr std::array<std::pair<const char*, SelectCharacter>, 12> kCharacters{{
    {"End", SelectCharacter::End},
    {"System", SelectCharacter::System},
    {"Unknown", SelectCharacter::Unknown},
    {"Morwick", SelectCharacter::Morwick},
    {"Servant", SelectCharacter::Servant},
    {"Photographer", SelectCharacter::Photographer},
    {"Coordinator", SelectCharacter::Coordinator},
    {"Priest", SelectCharacter::Priest},
    {"Morwick_01", SelectCharacter::Morwick_01},
    {"Morwick_02", SelectCharacter::Morwick_02},
    {"Morwick_03", SelectCharacter::Morwick_03},
    {"Morwick_04", SelectCharacter::Morwick_04},
}};

constexpr std::array<std::pair<const char*, SelectSituation>, 8> kSituations{{
    {"None", SelectSituation::None},
    {"Single_Left", SelectSituation::Single_Left},
    {"Single_Right", SelectSituation::Single_Right},
    {"Single_Center", SelectSituation::Single_Center},
    {"Multi_Left", SelectSituation::Multi_Left},
    {"Multi_Right", SelectSituation::Multi_Right},
    {"Multi_Center", SelectSituation::Multi_Center},
    {"TextOnly", SelectSituation::TextOnly},
}};

template <class Table, class E>
std::string NameIn(const Table& table, E value) {
  for (auto& [name, v] : table)
    if (v == value) return name;
  return "";
}

// Compares exactly and by case, so "morwick" does not match "Morwick". `out` is written only on a
// match, which lets a caller keep its earlier value when the name is unknown.
template <class Table, class E>
bool ValueIn(const Table& table, const std::string& name, E& out) {
  for (auto& [n, v] : table)
    if (name == n) {
      out = v;
      return true;
    }
  return false;
}

}  // namespace

std::string ToString(SelectCharacter value) {
  return NameIn(kCharacters, value);
}
std::string ToString(SelectSituation value) {
  return NameIn(kSituations, value);
}
bool FromString(const std::string& name, SelectCharacter& out) {
  return ValueIn(kCharacters, name, out);
}
bool FromString(const std::string& name, SelectSituation& out) {
  return ValueIn(kSituations, name, out);
}
