#include "ui/UI_Character.h"

#include "engine/DataFile.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

void UI_Character::CharacterShow(SelectCharacter tag_name, const std::string& situation) {}
void UI_Character::CharacterHide(const std::string& tag_name) {}
void UI_Character::CharacterSpot(const std::string& situation) {}
std::string UI_Character::CharacterName(SelectCharacter tag_name) {
  return "";
}

void UI_Character::Register() {
  mw::TypeRegistry::Register<UI_Character>("UI_Character")
      .Field("chara_left", &UI_Character::chara_left)
      .Field("chara_right", &UI_Character::chara_right)
      .Field("chara_center", &UI_Character::chara_center)
      .Field("name_labels", &UI_Character::name_labels)
      .Field("setting", &UI_Character::setting)
      .Method("CharacterHide", &UI_Character::CharacterHide)
      .Method("CharacterSpot", &UI_Character::CharacterSpot);
}

namespace mw {

void FieldCodec<UI_Character::Character>::Read(const YAML::Node& n, UI_Character::Character& out,
                                               LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "portrait entry",
      {{"name", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.name, ctx); }},
       {"sprite", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.sprite, ctx); }},
       {"tag", [&](const YAML::Node& v) { FieldCodec<SelectCharacter>::Read(v, out.tag, ctx); }}});
}

void FieldCodec<std::vector<UI_Character::Character>>::Read(const YAML::Node& n,
                                                            std::vector<UI_Character::Character>& out,
                                                            LoadContext& ctx) {
  DataFile::ReadInlineOrFile(n, ctx, [&](const YAML::Node& v, LoadContext& c) {
    if (!v.IsSequence()) c.Fail(v, "expected a list of portrait entries");
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<UI_Character::Character>::Read(v[i], out[i], c);
  });
}

}  // namespace mw
