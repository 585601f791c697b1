/*
 * Places the top and bottom bars and decides which of their buttons are shown. Init gives the bars
 * their first anchors and hides everything; later calls switch button groups and single buttons,
 * while ToolderSetting and RePosition move the bars through the same SetAnchors helper.
 * LiftOverText moves two buttons up to the text window and keeps their old places for the way
 * back. The codecs at the end fill the grouped object references from YAML nodes.
 */
#include "ui/UI_Toolbar.h"

#include <cmath>
#include <sstream>

#include "engine/DataFile.h"
#include "engine/GameEngine.h"
#include "engine/StageHouse.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"
#include "settings/RynData.h"
#include "ui/UI_Fade.h"

namespace {

// A tap on the move buttons that comes this soon after they came back, this close to where the finger
// last lifted, is one more tap meant for the text window's button they replaced (design pixels).
constexpr double kMoveSettleSeconds = 0.5;
constexpr float kMoveSettleRadius = 48;

// A null object is skipped, so callers can pass toolbar references that were left unset.
void Show(mw::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void UI_Toolbar::SetAnchors(mw::GameObject* bar, bool top_side, float top_px, float bottom_px) {
  if (!bar) return;
  auto* anchor = bar->GetComponent<mw::Anchor>();
  if (!anchor) {
    // The offsets already make room for the unsafe area, so the anchor measures from the screen itself.
    anchor = bar->AddComponent<mw::Anchor>();
    // The side and the safe-area choice are set only on an anchor made here. A bar that already
    // has one keeps its own, and top_side then changes nothing.
    anchor->side = top_side ? mw::AnchorSide::Top : mw::AnchorSide::Bottom;
    anchor->use_safe_area = false;
  }
  anchor->SetVertical(top_px, bottom_px);
}

void UI_Toolbar::Init() {
  float s = 0;
  if (use_safeArea) {
    float y = mw::Screen::SafeArea().y;
    std::ostringstream line;
    line << "_SafeArea:" << y;
    mw::Log::Debug(line.str());
    // Rounded down to a whole number: a y of 47.6 gives 47, so the top bar's offsets become -47
    // and -303. Without use_safeArea they are 0 and -256.
    s = std::floor(y);
  }
  SetAnchors(top.obj, true, -s, -s - 256);
  SetAnchors(bottom.obj, false, 396, 140);
  for (mw::GameObject* bar : {top.obj, bottom.obj})
    if (bar)
      if (auto* fade = bar->GetComponent<UI_Fade>()) fade->Init();
  Show(top.obj, false);
  Show(bottom.obj, false);
  Show(move.obj, false);
  Show(action.obj, false);
  Show(bottom.text_frame, false);
}

void UI_Toolbar::ChangeBtnMode(const std::string& mode) {
  // Any other mode leaves both groups as they are.
  if (mode == "action") {
    Show(move.obj, false);
    Show(action.obj, true);
  } else if (mode == "move") {
    // Only the change from hidden to shown starts the settling time, so asking for "move" again
    // while the buttons are up does not extend it. The test must come before Show, which makes the
    // group active.
    if (move.obj && !move.obj->activeSelf()) {
      move_shown_at_ = mw::Time::time();
      move_shown_point_ = mw::Input::PointerPosition();
    }
    Show(move.obj, true);
    Show(action.obj, false);
  }
}

bool UI_Toolbar::MoveSettling(mw::Vec2 point) const {
  // The distance is compared squared, which needs no square root. A tap 0.3 seconds later and 30
  // off both ways gives 1800, under 2304, and counts as settling; 40 off both ways gives 3200 and
  // does not.
  const mw::Vec2 d = point - move_shown_point_;
  return mw::Time::time() - move_shown_at_ < kMoveSettleSeconds &&
         d.x * d.x + d.y * d.y < kMoveSettleRadius * kMoveSettleRadius;
}

void UI_Toolbar::ChangeBtnAction(const std::string& btn_name) {
  // At most one of the three is shown; an unknown name hides them all.
  Show(action.btn_tap, btn_name == "tap");
  Show(action.btn_back, btn_name == "back");
  Show(action.btn_close, btn_name == "close");
}

void UI_Toolbar::ChangeBtnMove(int screen_num) {
  bool left = false, right = false, center = false;
  switch (screen_num) {
    case 0:
      left = right = true;
      break;
    case 3:  // the town opens up to the left and the right as the stages go on
      left = StageHouse::Current().town_left;
      right = StageHouse::Current().town_right;
      // The centre button does not depend on the stage, so it is the only one left when both town
      // flags are false.
      center = true;
      break;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
      center = true;
      break;
    // An unlisted screen gets the same pair as screen 0, so there is still a button to move with.
    default:
      left = right = true;
      break;
  }
  Show(move.btn_left, left);
  Show(move.btn_right, right);
  Show(move.btn_center, center);
}

void UI_Toolbar::ChangeLocationLabel(const std::string& name) {
  if (top.location_label) top.location_label->text = name;
}

void UI_Toolbar::ToolderSetting() {
  int t = Ryn::RynData::GetInt("tool_top");
  int b = Ryn::RynData::GetInt("tool_bottom");
  // These anchors last only when no terminal below matches: "smartphone" and "and_tablet" replace
  // both bars' offsets, "ios_tablet" the bottom bar's alone.
  if (GameEngine::stage_num == -1) {
    SetAnchors(top.obj, true, 0, -256);
    SetAnchors(bottom.obj, false, 480, 0);
  }
  std::string terminal = mw::PrefsStore::Instance().GetString("use_terminal", "smartphone");
  if (terminal == "smartphone" || terminal == "and_tablet") {
    // The settings shift the bars inward without changing their heights of 256 and 480. With t =
    // 40 and b = 30 the top bar runs from -40 to -296 and the bottom bar from 510 to 30.
    SetAnchors(top.obj, true, static_cast<float>(-t), static_cast<float>(-t - 256));
    SetAnchors(bottom.obj, false, static_cast<float>(b + 480), static_cast<float>(b));
  } else if (terminal == "ios_tablet") {
    b = Ryn::RynData::GetInt("tool_bottom_ipad");
    // The top bar keeps the anchors it had; tool_top plays no part here.
    SetAnchors(bottom.obj, false, static_cast<float>(b + 480), static_cast<float>(b));
  }
}

void UI_Toolbar::RePosition() {
  for (mw::GameObject* bar : {top.obj, bottom.obj})
    if (bar)
      if (auto* w = bar->GetComponent<mw::Widget>()) w->color = {1, 1, 1, 0};
  SetAnchors(top.obj, true, 0, -180);
  SetAnchors(bottom.obj, false, 180, 0);
}

void UI_Toolbar::LiftOverText(bool over) {
  // A second lift in a row must stop here, or the lifted places would be stored as the ones to go
  // back to.
  if (over == lifted_) return;
  lifted_ = over;
  if (!over) {
    // Only buttons that were really moved are listed, and they must still exist when they are put
    // back.
    for (const Placed& p : placed_) {
      p.button->localPosition = p.position;
      p.button->localScale = p.scale;
      if (auto* w = p.button->GetComponent<mw::Widget>()) w->depth = p.depth;
    }
    placed_.clear();
    return;
  }
  auto* frame = bottom.text_frame ? bottom.text_frame->GetComponent<mw::Widget>() : nullptr;
  // With no window to measure from, nothing moves, and the later call with false finds an empty
  // list.
  if (!frame) return;
  // On the window's top edge at its right, beside the name plate's place at its left: the notebook
  // over the back button's column, the reveal to its left, each a little smaller than in the band.
  constexpr float kScale = 0.8f, kAboveEdge = 20, kNotebookX = 480, kRevealX = 330;
  const mw::Vec3 at = bottom.text_frame->localPosition;
  // Half the height is added because the position is taken as the window's centre: at y -600 with
  // height 300 the buttons go to -430.
  const float y = at.y + frame->height * 0.5f + kAboveEdge;
  for (auto [button, x] : {std::pair{bottom.notebook, kNotebookX}, {bottom.reveal, kRevealX}}) {
    // The new position is worked out in the space of the window's parent, so it fits only a button
    // under that same parent; others stay put.
    if (!button || button->parent() != bottom.text_frame->parent()) continue;
    auto* w = button->GetComponent<mw::Widget>();
    // Saved before the lines below overwrite it. The depth of 0 for a button without a widget goes
    // unused, as the way back also checks for one.
    placed_.push_back({button, button->localPosition, button->localScale, w ? w->depth : 0});
    button->localPosition = {x, y, button->localPosition.z};
    button->localScale = {kScale, kScale, 1};
    if (w) w->depth = frame->depth + 6;
  }
}

void UI_Toolbar::Register() {
  // The strings are separate from the C++ names, so renaming a member does not rename what it is
  // registered as.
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

// The reader keeps references to the slot and the context, so it must run while both are alive.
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
                           // Ref takes only GameObject pointers, so the label needs a reader of
                           // its own.
                           FieldCodec<Label*>::Read(v, out.location_label, ctx);
                         }}});
}

void FieldCodec<UI_Toolbar::BottomToolbar>::Read(const YAML::Node& n, UI_Toolbar::BottomToolbar& out,
                                                 LoadContext& ctx) {
  DataFile::ReadRecord(n, ctx, "bottom toolbar group",
                       {{"obj", Ref(out.obj, ctx)},
                        {"text_frame", Ref(out.text_frame, ctx)},
                        {"chara_frame", Ref(out.chara_frame, ctx)},
                        {"notebook", Ref(out.notebook, ctx)},
                        {"reveal", Ref(out.reveal, ctx)}});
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
  // These keys carry the "btn_" prefix, while ChangeBtnAction expects the bare "tap", "back" and
  // "close".
  DataFile::ReadRecord(n, ctx, "action button group",
                       {{"obj", Ref(out.obj, ctx)},
                        {"btn_tap", Ref(out.btn_tap, ctx)},
                        {"btn_back", Ref(out.btn_back, ctx)},
                        {"btn_close", Ref(out.btn_close, ctx)}});
}

}  // namespace mw
