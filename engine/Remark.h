#pragma once
// What a fixed object of the house says when it is tapped: the text event and entry it starts, whether
// the empty "TextUp" backdrop goes under the text first, and a sound to play before it. Remark tables
// are written inline in a scene or in a file under data/text/ (`remarks: text/remarks.yaml`).
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"

struct Remark {
  std::string object;               // the tapped object's name, compared exactly
  std::string event = "Common_02";  // the text event
  int entry = 0;                    // the entry it starts at
  bool backdrop = false;            // the "TextUp" backdrop opens under the text
  std::string sound;                // played first when not empty
  bool silent = false;              // the object says nothing here (a stage's row over the house's)
};

// The rows of a remark table, in file order.
struct RemarkTable {
  std::vector<Remark> rows;

  // The row for `object`, or null when the object has nothing to say.
  const Remark* Find(const std::string& object) const;
};

namespace mw {

template <>
struct FieldCodec<Remark> {
  static void Read(const YAML::Node& n, Remark& out, LoadContext& ctx);
};

template <>
struct FieldCodec<RemarkTable> {
  static void Read(const YAML::Node& n, RemarkTable& out, LoadContext& ctx);
};

}  // namespace mw
