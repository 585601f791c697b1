#include "engine/ItemSetting.h"

#include "engine/DataFile.h"

namespace mw {

void FieldCodec<ItemData>::Read(const YAML::Node& n, ItemData& out, LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "item entry",
      {{"sprite_name", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.sprite_name, ctx); }},
       {"text", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.text, ctx); }}});
  // the name is the item's picture and its close-up: an entry without one can never match
  if (out.sprite_name.empty()) ctx.Fail(n, "item entry without a sprite_name");
}

void FieldCodec<ItemSetting>::Read(const YAML::Node& n, ItemSetting& out, LoadContext& ctx) {
  DataFile::ReadInlineOrFile(n, ctx, [&](const YAML::Node& v, LoadContext& c) {
    FieldCodec<std::vector<ItemData>>::Read(v, out.data.items, c);
  });
}

}  // namespace mw
