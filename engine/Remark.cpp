/*
 * Finds the answer to a tapped object and reads the table of answers from YAML, checking each row
 * as it is read.
 */
#include "engine/Remark.h"

#include "engine/DataFile.h"

const Remark* RemarkTable::Find(const std::string& object) const {
  // The first match wins, so of two rows for one object the second is never reached. A silent row
  // is returned like the others, so the caller has to test that flag.
  for (const Remark& row : rows)
    if (row.object == object) return &row;
  return nullptr;
}

namespace mw {

void FieldCodec<Remark>::Read(const YAML::Node& n, Remark& out, LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "remark",
      {{"object", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.object, ctx); }},
       {"event", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.event, ctx); }},
       {"entry", [&](const YAML::Node& v) { FieldCodec<int>::Read(v, out.entry, ctx); }},
       {"backdrop", [&](const YAML::Node& v) { FieldCodec<bool>::Read(v, out.backdrop, ctx); }},
       {"sound", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.sound, ctx); }},
       {"silent", [&](const YAML::Node& v) { FieldCodec<bool>::Read(v, out.silent, ctx); }}});
  // a row without its object could never answer a tap; one without an event would show nothing
  if (out.object.empty()) ctx.Fail(n, "remark without an object");
  // The event starts as Common_02, so this catches a row that sets it to empty, not one that
  // leaves it out.
  if (out.event.empty()) ctx.Fail(n, "remark for " + out.object + " without a text event");
  if (out.entry < 0) ctx.Fail(n, "remark for " + out.object + " with a negative entry");
}

void FieldCodec<RemarkTable>::Read(const YAML::Node& n, RemarkTable& out, LoadContext& ctx) {
  DataFile::ReadInlineOrFile(n, ctx, [&](const YAML::Node& v, LoadContext& c) {
    FieldCodec<std::vector<Remark>>::Read(v, out.rows, c);
  });
}

}  // namespace mw
