#include "ui/UI_Trophy.h"

#include "engine/DataFile.h"
#include "platform/GameObject.h"

void UI_Trophy::Start() {}
void UI_Trophy::TrophyGet(int num) {}
void UI_Trophy::TrophyChange(bool enable) {}
void UI_Trophy::TrophyLoad() {}

void UI_Trophy::Register() {
  mw::TypeRegistry::Register<UI_Trophy>("UI_Trophy")
      .Field("obj", &UI_Trophy::obj)
      .Field("trophy", &UI_Trophy::trophy)
      .Field("param", &UI_Trophy::param)
      .Method("TrophyGet", &UI_Trophy::TrophyGet)
      .Method("TrophyChange", &UI_Trophy::TrophyChange);
}

namespace mw {

void FieldCodec<UI_Trophy::Parameter>::Read(const YAML::Node& n, UI_Trophy::Parameter& out,
                                            LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "trophy entry",
      {{"title", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.title, ctx); }},
       {"description",
        [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.description, ctx); }}});
}

}  // namespace mw
