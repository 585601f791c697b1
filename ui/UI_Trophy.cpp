/*
 * Shows earned trophies on the panel and keeps them in the preference store. TrophyGet and
 * TrophyLoad share ShowEarned for the look; only TrophyGet writes, and Start reloads what was
 * written.
 */
#include "ui/UI_Trophy.h"

#include "engine/DataFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace {
// The list index is part of the stored key, so reordering the trophy list would hand saved
// trophies to other entries.
std::string TrophyKey(int num) {
  return "Trophy_" + std::to_string(num);
}
}  // namespace

void UI_Trophy::Start() {
  TrophyLoad();
}

// Full colour and the title: the earned look. Returns false when there is no such trophy.
static bool ShowEarned(UI_Trophy& panel, int num) {
  // Rejects an index outside the list as well as an empty slot.
  if (num < 0 || num >= static_cast<int>(panel.trophy.size()) || !panel.trophy[num]) {
    mw::Log::Error("UI_Trophy: no trophy " + std::to_string(num));
    return false;
  }
  mw::GameObject* entry = panel.trophy[num];
  // A missing child or component is skipped, and the trophy still counts as shown.
  if (mw::GameObject* mark = entry->Find("Trophy_Mark"))
    if (auto* sprite = mark->GetComponent<mw::Sprite>()) sprite->color = mw::Color{1, 1, 1, 1};
  // When param is shorter than trophy, the title is set to an empty string.
  if (mw::GameObject* title = entry->Find("Trophy_Title"))
    if (auto* label = title->GetComponent<mw::Label>())
      label->SetText(num < static_cast<int>(panel.param.size()) ? panel.param[num].title : "");
  return true;
}

void UI_Trophy::TrophyGet(int num) {
  // Stored only if the trophy exists, so a bad number leaves no key behind.
  if (ShowEarned(*this, num)) mw::PrefsStore::Instance().SetString(TrophyKey(num), "get");
}

void UI_Trophy::TrophyChange(bool enable) {
  if (obj) obj->SetActive(enable);
}

void UI_Trophy::TrophyLoad() {
  // An unset key reads as "non" and leaves the entry untouched.
  for (int i = 0; i < static_cast<int>(trophy.size()); ++i)
    if (mw::PrefsStore::Instance().GetString(TrophyKey(i), "non") == "get") ShowEarned(*this, i);
}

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
