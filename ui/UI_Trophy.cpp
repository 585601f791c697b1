/*
 * Fills a panel of trophy rows from the stage list and keeps the earned ones in the preference
 * store. At scene start the rows are collected first and the stored state is applied second,
 * because loading walks `trophy`, which is empty until then unless the scene filled it. Earning a
 * trophy and loading one share the same display step, so both give the same look. The trophy
 * number ties everything together: it picks the row's name, the slots in `trophy` and `param`, and
 * the stored key.
 */
#include "ui/UI_Trophy.h"

#include <algorithm>

#include "engine/DataFile.h"
#include "engine/StageList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace {
// Saved progress hangs on this number: renumbering a trophy in the stage list makes it read
// another one's state.
std::string TrophyKey(int num) {
  return "Trophy_" + std::to_string(num);
}
}  // namespace

void UI_Trophy::Start() {
  CollectRows();
  TrophyLoad();
}

void UI_Trophy::CollectRows() {
  // A filled `trophy`, from the scene or an earlier call, is kept, so calling this again is
  // harmless.
  if (!rows || !trophy.empty()) return;
  static const std::string kPrefix = "TrophyRow_";
  // Zero or less would break the division and remainder below.
  const int columns = row_columns > 0 ? row_columns : 1;
  int placed = 0;
  for (const StageEntry& stage : StageList::Current().stages) {
    if (stage.trophy < 0) continue;
    mw::GameObject* row = rows->Find(kPrefix + std::to_string(stage.trophy));
    if (!row) {
      mw::Log::Warning("UI_Trophy: no row for trophy " + std::to_string(stage.trophy));
      continue;
    }
    // Slots skipped by the numbering stay null: a first trophy of 3 gives size 4 with 0 to 2
    // empty.
    if (trophy.size() <= static_cast<size_t>(stage.trophy)) trophy.resize(stage.trophy + 1, nullptr);
    trophy[stage.trophy] = row;
    const int col = placed % columns, line = placed / columns;
    row->localPosition = {row_origin.x + row_step.x * col, row_origin.y + row_step.y * line, 0};
    ++placed;
  }
  // a stage without a trophy still got a row from the list; it shows nothing
  for (const auto& child : rows->children())
    if (child->name.rfind(kPrefix, 0) == 0 &&
        std::find(trophy.begin(), trophy.end(), child.get()) == trophy.end())
      child->SetActive(false);
}

// Full colour and the title: the earned look. Returns false when there is no such trophy.
static bool ShowEarned(UI_Trophy& panel, int num) {
  if (num < 0 || num >= static_cast<int>(panel.trophy.size()) || !panel.trophy[num]) {
    mw::Log::Error("UI_Trophy: no trophy " + std::to_string(num));
    return false;
  }
  mw::GameObject* entry = panel.trophy[num];
  if (mw::GameObject* mark = entry->Find("Trophy_Mark"))
    if (auto* sprite = mark->GetComponent<mw::Sprite>()) sprite->color = mw::Color{1, 1, 1, 1};
  // `param` may be shorter than `trophy`; the title is then blank.
  if (mw::GameObject* title = entry->Find("Trophy_Title"))
    if (auto* label = title->GetComponent<mw::Label>())
      label->SetText(num < static_cast<int>(panel.param.size()) ? panel.param[num].title : "");
  return true;
}

void UI_Trophy::TrophyGet(int num) {
  // Lets a trophy be earned before Start has run.
  CollectRows();
  // An unknown number is never stored.
  if (ShowEarned(*this, num)) mw::PrefsStore::Instance().SetString(TrophyKey(num), "get");
}

void UI_Trophy::TrophyChange(bool enable) {
  if (obj) obj->SetActive(enable);
}

void UI_Trophy::TrophyLoad() {
  for (int i = 0; i < static_cast<int>(trophy.size()); ++i)
    if (mw::PrefsStore::Instance().GetString(TrophyKey(i), "non") == "get") ShowEarned(*this, i);
}

void UI_Trophy::Register() {
  mw::TypeRegistry::Register<UI_Trophy>("UI_Trophy")
      .Field("obj", &UI_Trophy::obj)
      .Field("trophy", &UI_Trophy::trophy)
      .Field("param", &UI_Trophy::param)
      .Field("rows", &UI_Trophy::rows)
      .Field("row_origin", &UI_Trophy::row_origin)
      .Field("row_step", &UI_Trophy::row_step)
      .Field("row_columns", &UI_Trophy::row_columns)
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
