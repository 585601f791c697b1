#pragma once
// The two toolbars of the stage screen. The top one carries the menu and hint buttons, the item box and
// the location name; the bottom one the text window with the portrait frame and either the move buttons
// (looking at a location) or the action buttons tap/back/close (an upscreen or a text is open). Places
// them for the device's safe area and remote offsets, and picks the visible buttons.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace mw {
class GameObject;
class Label;
}  // namespace mw

class UI_Toolbar : public mw::Component {
 public:
  struct TopToolbar {
    mw::GameObject* obj = nullptr;  // the top toolbar
    mw::GameObject* menu = nullptr;
    mw::GameObject* hint = nullptr;
    mw::GameObject* location_frame = nullptr;
    mw::Label* location_label = nullptr;  // the location name
  };
  struct BottomToolbar {
    mw::GameObject* obj = nullptr;  // the bottom toolbar
    mw::GameObject* text_frame = nullptr;
    mw::GameObject* chara_frame = nullptr;
    mw::GameObject* notebook = nullptr;  // the clue notebook's button
    mw::GameObject* reveal = nullptr;    // the hotspot reveal's button (held down)
  };
  struct BtnMove {
    mw::GameObject* obj = nullptr;  // the move-button group
    mw::GameObject* btn_left = nullptr;
    mw::GameObject* btn_right = nullptr;
    mw::GameObject* btn_center = nullptr;
  };
  struct BtnAction {
    mw::GameObject* obj = nullptr;  // the action-button group
    mw::GameObject* btn_tap = nullptr;
    mw::GameObject* btn_back = nullptr;
    mw::GameObject* btn_close = nullptr;
  };

  mw::GameObject* obj = nullptr;  // the toolbar root
  TopToolbar top;
  BottomToolbar bottom;
  BtnMove move;
  BtnAction action;

 protected:
  bool use_safeArea = true;  // place the top toolbar below the device's unsafe top area

 private:
  double move_shown_at_ = -1e9;  // game time the move group last came back from hiding
  mw::Vec2 move_shown_point_;    // where the pointer was then

 protected:
 public:
  // Places the toolbars (top below the safe area, bottom at 396/140), initialises their fades and hides
  // the toolbars, both button groups and the text frame. Called by InitUI.
  void Init();
  // "action" shows the action group instead of the move group, "move" the reverse; others do nothing.
  void ChangeBtnMode(const std::string& mode);
  // True when a press at `point` (screen pixels) is the finger coming down again, a moment later, where
  // it last lifted as the move buttons came back: the right arrow lies where the text window's tap and
  // back buttons were, so tapping on through a story would otherwise walk out of the room.
  bool MoveSettling(mw::Vec2 point) const;
  // Shows only the action button "tap", "back" or "close"; any other name hides all three.
  void ChangeBtnAction(const std::string& btn_name);
  // Shows the move buttons that lead somewhere from location `screen_num` (the town's as the stage's
  // house opens them, StageHouse).
  void ChangeBtnMove(int screen_num);
  // Sets the location label.
  void ChangeLocationLabel(const std::string& name);
  // Places the toolbars by device kind ("use_terminal") and the remote offsets "tool_top",
  // "tool_bottom" and "tool_bottom_ipad".
  void ToolderSetting();
  // The compact placement with fully transparent toolbars.
  void RePosition();
  // With `over` the notebook and reveal buttons stand on the text window's top edge, smaller, drawn and
  // tapped over it (the window covers the band they sit in); without, they are back in the band as the
  // scene placed them. Their visibility is left as it is.
  void LiftOverText(bool over);
  // The notebook and reveal buttons stand on the text window's edge.
  bool Lifted() const { return lifted_; }

  static void Register();

 private:
  // Pins a toolbar's top and bottom edges (pixels from the screen's top edge for the top toolbar, from
  // its bottom edge for the bottom one), giving it an anchor first when the scene set none.
  static void SetAnchors(mw::GameObject* bar, bool top_side, float top_px, float bottom_px);

  // Where a lifted button stood in the band, to go back to.
  struct Placed {
    mw::GameObject* button = nullptr;
    mw::Vec3 position;
    mw::Vec3 scale;
    int depth = 0;
  };
  std::vector<Placed> placed_;
  bool lifted_ = false;
};

namespace mw {

// The groups are written as maps of object paths by their field names.
template <>
struct FieldCodec<UI_Toolbar::TopToolbar> {
  static void Read(const YAML::Node& n, UI_Toolbar::TopToolbar& out, LoadContext& ctx);
};
template <>
struct FieldCodec<UI_Toolbar::BottomToolbar> {
  static void Read(const YAML::Node& n, UI_Toolbar::BottomToolbar& out, LoadContext& ctx);
};
template <>
struct FieldCodec<UI_Toolbar::BtnMove> {
  static void Read(const YAML::Node& n, UI_Toolbar::BtnMove& out, LoadContext& ctx);
};
template <>
struct FieldCodec<UI_Toolbar::BtnAction> {
  static void Read(const YAML::Node& n, UI_Toolbar::BtnAction& out, LoadContext& ctx);
};

}  // namespace mw
