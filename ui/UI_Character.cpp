#include "ui/UI_Character.h"

#include "engine/DataFile.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace {

const mw::Color kHighlighted{1, 1, 1, 1};
// Dimmed by darkening, never by fading: a see-through portrait lets the picture behind it show
// through the face.
const mw::Color kDimmed{0.5f, 0.5f, 0.5f, 1};
// How far the name plate moves down, into the text window, while the portraits step aside.
constexpr float kPlateDropOverCloseUp = 66;

}  // namespace

const UI_Character::Character* UI_Character::Entry(SelectCharacter tag) const {
  for (const Character& c : setting)
    if (c.tag == tag) return &c;
  return nullptr;
}

mw::Sprite* UI_Character::Place(const std::string& situation) const {
  if (situation == "Left") return chara_left;
  if (situation == "Right") return chara_right;
  if (situation == "Center") return chara_center;
  return nullptr;
}

void UI_Character::CharacterShow(SelectCharacter tag_name, const std::string& situation) {
  const Character* entry = Entry(tag_name);
  // The plate names whoever speaks now, wherever (and whether) their portrait stands.
  speaker_name_ = entry ? entry->name : "";
  // The plate stands under the speaker's portrait; with none, under the left place.
  mw::Sprite* at = entry ? Place(situation) : nullptr;
  speaker_place_ = at ? at : chara_left;
  SyncFrame();
  if (!entry) return;
  if (situation == "None") {
    CharacterSpot("None");
    return;
  }
  if (situation == "TextOnly") return;  // the narrator has no portrait
  mw::Sprite* place = Place(situation);
  if (!place || place->enabled()) return;
  place->SetEnabled(true);
  place->sprite_name = entry->sprite;
  CharacterSpot(situation);
  SyncFrame();
}

void UI_Character::CharacterHide(const std::string& tag_name) {
  bool all = tag_name == "all";
  if (all) speaker_name_.clear();  // the text is over, or the next speaker is about to be named
  if ((all || tag_name == "left") && chara_left) chara_left->SetEnabled(false);
  if ((all || tag_name == "right") && chara_right) chara_right->SetEnabled(false);
  if ((all || tag_name == "center") && chara_center) chara_center->SetEnabled(false);
  SyncFrame();
}

void UI_Character::SyncFrame() {
  const bool left = chara_left && chara_left->enabled();
  if (frame) frame->SetEnabled(left && !over_close_up);
  if (over_close_up)
    for (mw::Sprite* s : {chara_left, chara_right, chara_center})
      if (s) s->color.a = 0;
  if (!name_labels) return;
  const bool named = !speaker_name_.empty();
  name_labels->text = speaker_name_;
  mw::Sprite* under = over_close_up || !speaker_place_ ? chara_left : speaker_place_;
  if (mw::GameObject* plate = name_labels->gameObject()->parent(); plate && under) {
    if (!plate_y_known_) {
      plate_y_ = plate->localPosition.y;
      plate_y_known_ = true;
    }
    plate->localPosition.x = under->gameObject()->localPosition.x;
    // With no portrait above it the plate would float over the picture: it moves down into the text
    // window's top band, where it heads the speaker's words.
    plate->localPosition.y = over_close_up ? plate_y_ - kPlateDropOverCloseUp : plate_y_;
  }
  // the plate is the label's parent
  if (mw::GameObject* plate = name_labels->gameObject()->parent()) plate->SetActive(named);
}

void UI_Character::CharacterSpot(const std::string& situation) {
  for (mw::Sprite* s : {chara_left, chara_right, chara_center})
    if (s) s->color = kDimmed;
  if (mw::Sprite* spot = Place(situation)) spot->color = kHighlighted;
  SyncFrame();
}

void UI_Character::ClearSpeaker() {
  speaker_name_.clear();
  SyncFrame();
}

std::string UI_Character::CharacterName(SelectCharacter tag_name) {
  const Character* entry = Entry(tag_name);
  return entry ? entry->name : "";
}

void UI_Character::Register() {
  mw::TypeRegistry::Register<UI_Character>("UI_Character")
      .Field("chara_left", &UI_Character::chara_left)
      .Field("chara_right", &UI_Character::chara_right)
      .Field("chara_center", &UI_Character::chara_center)
      .Field("name_labels", &UI_Character::name_labels)
      .Field("frame", &UI_Character::frame)
      .Field("setting", &UI_Character::setting)
      .Method("CharacterHide", &UI_Character::CharacterHide)
      .Method("CharacterSpot", &UI_Character::CharacterSpot);
}

namespace mw {

// Each key is paired with a reader that writes straight into its field of `out`.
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
    // Clearing before resizing makes every entry start from its defaults, with tag End, instead of
    // keeping values from an earlier table.
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<UI_Character::Character>::Read(v[i], out[i], c);
  });
}

}  // namespace mw
