#include "ui/UI_Toolbar.h"

#include "engine/DataFile.h"
#include "platform/GameObject.h"
#include "platform/Label.h"

void UI_Toolbar::Init() {}
void UI_Toolbar::ChangeBtnMode(const std::string& mode) {}
void UI_Toolbar::ChangeBtnAction(const std::string& btn_name) {}
void UI_Toolbar::ChangeBtnMove(int screen_num) {}
void UI_Toolbar::ChangeLocationLabel(const std::string& name) {}
void UI_Toolbar::ToolderSetting() {}
void UI_Toolbar::RePosition() {}

void UI_Toolbar::Register() {
  mw::TypeRegistry::Register<UI_Toolbar>("UI_Toolbar")
      .Field("obj", &UI_Toolbar::obj)
      .Field("top", &UI_Toolbar::top)
      .Field("bottom", &UI_Toolbar::bottom)
      .Field("move", &UI_Toolbar::move)
      .Field("action", &UI_Toolbar::action)
      .Field("use_safeArea", &UI_Toolbar::use_safeArea)
      .Method("ChangeBtnMode", &UI_Toolbar::ChangeBtnMode)
      .Method("ChangeBtnAction", &UI_Toolbar::ChangeBtnAction)
      .Method("ChangeBtnMove", &UI_Toolbar::ChangeBtnMove)
      .Method("ChangeLocationLabel", &UI_Toolbar::ChangeLocationLabel)
      .Method("ToolderSetting", &UI_Toolbar::ToolderSetting)
      .Method("RePosition", &UI_Toolbar::RePosition);
}

namespace mw {
namespace {

DataFile::KeyReader Ref(GameObject*& slot, LoadContext& ctx) {
  return [&slot, &ctx](const YAML::Node& v) { FieldCodec<GameObject*>::Read(v, slot, ctx); };
}

}  // namespace

void FieldCodec<UI_Toolbar::TopToolbar>::Read(const YAML::Node& n, UI_Toolbar::TopToolbar& out,
                                              LoadContext& ctx) {
  DataFile::ReadRecord(n, ctx, "top toolbar group",
                       {{"obj", Ref(out.obj, ctx)},
                        {"menu", Ref(out.menu, ctx)},
                        {"hint", Ref(out.hint, ctx)},
                        {"location_frame", Ref(out.location_frame, ctx)},
                        {"location_label", [&](const YAML::Node& v) {
                           FieldCodec<Label*>::Read(v, out.location_label, ctx);
                         }}});
}

void FieldCodec<UI_Toolbar::BottomToolbar>::Read(const YAML::Node& n, UI_Toolbar::BottomToolbar& out,
                                                 LoadContext& ctx) {
  DataFile::ReadRecord(n, ctx, "bottom toolbar group",
                       {{"obj", Ref(out.obj, ctx)},
                        {"text_frame", Ref(out.text_frame, ctx)},
                        {"chara_frame", Ref(out.chara_frame, ctx)}});
}

void FieldCodec<UI_Toolbar::BtnMove>::Read(const YAML::Node& n, UI_Toolbar::BtnMove& out, LoadContext& ctx) {
  DataFile::ReadRecord(n, ctx, "move button group",
                       {{"obj", Ref(out.obj, ctx)},
                        {"btn_left", Ref(out.btn_left, ctx)},
                        {"btn_right", Ref(out.btn_right, ctx)},
                        {"btn_center", Ref(out.btn_center, ctx)}});
}

void FieldCodec<UI_Toolbar::BtnAction>::Read(const YAML::Node& n, UI_Toolbar::BtnAction& out,
                                             LoadContext& ctx) {
  DataFile::ReadRecord(n, ctx, "action button group",
                       {{"obj", Ref(out.obj, ctx)},
                        {"btn_tap", Ref(out.btn_tap, ctx)},
                        {"btn_back", Ref(out.btn_back, ctx)},
                        {"btn_close", Ref(out.btn_close, ctx)}});
}

}  // namespace mw
