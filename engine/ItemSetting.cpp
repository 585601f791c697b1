/*
 * Works out an item's description and box picture from the scenes as they stand, and reads the
 * item table from YAML. TextNow and IconNow both go through StateNow, which looks its objects up
 * again on each call, so a result can change as soon as an object is switched. The codecs nest:
 * the table reads a list of entries, and each entry its list of states.
 */
#include "engine/ItemSetting.h"

#include "engine/DataFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

const ItemStateText* ItemData::StateNow() const {
  for (const ItemStateText& state : states) {
    // The object's own flag counts, not its parents', so a state can hold while the close-up
    // around it is closed. A path that finds no object makes neither test true.
    if (!state.shown.empty())
      if (mw::GameObject* o = mw::SceneManager::FindPath(state.shown); o && o->activeSelf()) return &state;
    if (!state.hidden.empty())
      if (mw::GameObject* o = mw::SceneManager::FindPath(state.hidden); o && !o->activeSelf()) return &state;
  }
  return nullptr;
}

const std::string& ItemData::TextNow() const {
  const ItemStateText* state = StateNow();
  return state ? state->text : text;
}

const std::string& ItemData::IconNow() const {
  const ItemStateText* state = StateNow();
  // A holding state without an icon gives sprite_name, even if a later state that also holds has
  // one.
  return state && !state->icon.empty() ? state->icon : sprite_name;
}

namespace mw {

void FieldCodec<ItemStateText>::Read(const YAML::Node& n, ItemStateText& out, LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "item state",
      {{"shown", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.shown, ctx); }},
       {"hidden", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.hidden, ctx); }},
       {"text", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.text, ctx); }},
       {"icon", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.icon, ctx); }}});
  // Equal emptiness means both paths are set or both are missing.
  if (out.shown.empty() == out.hidden.empty())
    ctx.Fail(n, "an item state names one object, as shown or as hidden");
}

void FieldCodec<ItemData>::Read(const YAML::Node& n, ItemData& out, LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "item entry",
      {{"sprite_name", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.sprite_name, ctx); }},
       {"text", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.text, ctx); }},
       {"states",
        [&](const YAML::Node& v) { FieldCodec<std::vector<ItemStateText>>::Read(v, out.states, ctx); }}});
  // the name is the item's picture and its close-up: an entry without one can never match
  if (out.sprite_name.empty()) ctx.Fail(n, "item entry without a sprite_name");
}

void FieldCodec<ItemSetting>::Read(const YAML::Node& n, ItemSetting& out, LoadContext& ctx) {
  DataFile::ReadInlineOrFile(n, ctx, [&](const YAML::Node& v, LoadContext& c) {
    FieldCodec<std::vector<ItemData>>::Read(v, out.data.items, c);
  });
}

}  // namespace mw
