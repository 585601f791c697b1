#pragma once
// Who speaks in a story-text entry and how the portraits stand for it. Story files name the values
// ("Morwick", "Single_Left"); the numbers are fixed because the text data was authored against them.
#include <cstdint>
#include <string>

#include "platform/core/TypeRegistry.h"

enum class SelectCharacter : int32_t {
  End = 0,     // marks the end of a text event; never shown
  System = 1,  // the narrator: no name in the backlog
  Unknown = 2,
  Morwick = 3,
  Servant = 4,
  Photographer = 5,
  Coordinator = 6,
  Priest = 7,
  Morwick_01 = 8,  // Morwick_01..04: further portraits of Morwick
  Morwick_02 = 9,
  Morwick_03 = 10,
  Morwick_04 = 11,
};

enum class SelectSituation : int32_t {
  None = 0,  // keep every portrait, dim them all (narration)
  Single_Left = 1,
  Single_Right = 2,
  Single_Center = 3,
  Multi_Left = 4,  // Multi_*: replace only that place, keep the others dimmed
  Multi_Right = 5,
  Multi_Center = 6,
  TextOnly = 7,  // no portrait at all
};

// The value's name as story files and the text export write it ("Morwick_01"); "" for a value outside
// the enumeration.
std::string ToString(SelectCharacter value);
std::string ToString(SelectSituation value);
// Parses a name written by ToString; false (out unchanged) for anything else.
bool FromString(const std::string& name, SelectCharacter& out);
bool FromString(const std::string& name, SelectSituation& out);

namespace mw {

template <>
struct FieldCodec<SelectCharacter> {
  static void Read(const YAML::Node& n, SelectCharacter& out, LoadContext& ctx) {
    if (!n.IsScalar() || !FromString(n.as<std::string>(), out))
      ctx.Fail(n,
               "unknown character '" + (n.IsScalar() ? n.as<std::string>() : std::string()) +
                   "', expected End, System, Unknown, Morwick, Servant, Photographer, Coordinator, Priest, "
                   "Morwick_01, Morwick_02, Morwick_03 or Morwick_04");
  }
};

template <>
struct FieldCodec<SelectSituation> {
  static void Read(const YAML::Node& n, SelectSituation& out, LoadContext& ctx) {
    if (!n.IsScalar() || !FromString(n.as<std::string>(), out))
      ctx.Fail(n, "unknown situation '" + (n.IsScalar() ? n.as<std::string>() : std::string()) +
                      "', expected None, Single_Left, Single_Right, Single_Center, Multi_Left, Multi_Right, "
                      "Multi_Center or TextOnly");
  }
};

}  // namespace mw
