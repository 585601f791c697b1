#pragma once
// Pins a UI-layer object to a side or corner of the screen, `offset` design pixels away (x right, y up),
// inside the safe area unless told otherwise. It can also pin the Widget's edges: top and bottom a
// number of pixels from the same side's line (the top edge of the screen for the top sides, the bottom
// edge for the bottom sides, the middle otherwise), left and right inwards from the screen's left and
// right edges; the widget's height or width follows. Or it can make the widget cover the whole area (a
// veil or a backdrop that must reach every edge of a tall screen). Applied when it wakes, every frame and
// on request.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace mw {

enum class AnchorSide { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Anchor : public Component {
 public:
  AnchorSide side = AnchorSide::Center;
  Vec2 offset;
  bool use_safe_area = true;
  bool stretch_height = false;
  float top = 0;
  float bottom = 0;
  bool stretch_width = false;
  float left = 0;
  float right = 0;
  bool fill = false;  // the widget covers the whole area, whatever the side and offset

  // Pins the widget's top and bottom edges (pixels above the side's line; negative is below) and
  // applies at once.
  void SetVertical(float top_px, float bottom_px);
  // Pins the widget's left and right edges (pixels inwards from the screen edges) and applies at once.
  void SetHorizontal(float left_px, float right_px);
  // Places the object (and sizes its widget) now.
  void Apply();
  // The area anchors measure from, in UI-layer units (design pixels, origin at the centre, y up): the
  // design screen (1280 x Screen::DesignHeight()), or the part of it inside the device's safe area.
  static Rect Area(bool safe);

  void Awake() override { Apply(); }
  void Update() override { Apply(); }

  static void Register();
};

template <>
struct FieldCodec<AnchorSide> {
  static void Read(const YAML::Node& n, AnchorSide& out, LoadContext& ctx) {
    static const std::pair<const char*, AnchorSide> kNames[] = {
        {"top_left", AnchorSide::TopLeft},        {"top", AnchorSide::Top},
        {"top_right", AnchorSide::TopRight},      {"left", AnchorSide::Left},
        {"center", AnchorSide::Center},           {"right", AnchorSide::Right},
        {"bottom_left", AnchorSide::BottomLeft},  {"bottom", AnchorSide::Bottom},
        {"bottom_right", AnchorSide::BottomRight}};
    std::string s = n.IsScalar() ? n.as<std::string>() : "";
    for (auto& [name, value] : kNames)
      if (s == name) {
        out = value;
        return;
      }
    ctx.Fail(n,
             "expected an anchor side: top_left, top, top_right, left, center, right, bottom_left, bottom or "
             "bottom_right");
  }
};

}  // namespace mw
