#pragma once
// Marks a clue a code panel needs, so that it becomes a page of the clue notebook the first time the
// player sees it. Two places are marked:
// - a close-up's layer (a child of the upscreen manager's object, or of its "Common" child): seen when
//   the close-up comes in front;
// - a picture in a location (the layer in the screen manager's list, or anything under it, with a
//   sprite): seen when its location is shown with no close-up over it and the picture drawn (active,
//   sprite enabled, not faded out), so a clue that an action brings out becomes a page when it first
//   shows.
// The scene linter refuses a mark anywhere else, a location's mark with no sprite, a bad crop and a
// shared page that no clue has as its own.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {
class GameObject;
class Sprite;
}  // namespace mw

class ClueMark : public mw::Component {
 public:
  // The design screen a view (a location or a close-up) is drawn for, in design pixels.
  static constexpr float kViewW = 1280, kViewH = 1920;

  // The page this clue shares with another clue that shows the same thing (that clue's own page name);
  // empty: a page of its own, named after this object.
  std::string page;
  // What its page shows: [x, y, w, h] in design pixels of the view, from its top-left corner, as the art
  // catalogue places pictures. Empty: the clue's own pictures with a margin (a close-up: all of its
  // pictures but a backdrop).
  std::vector<float> crop;

  // The name of its page: `page`, or the object's name.
  const std::string& Page() const;
  // Whether `object` is a close-up layer of its scene: a child of the object carrying the
  // UpscreenManager, or of that object's "Common" child, and neither "Blocker" nor "Limiter".
  static bool OnCloseUp(const mw::GameObject& object);
  // The location whose layer `object` is or lies under (its index in the ScreenManager's screen_set);
  // -1 when none. `layer` gets that location's layer.
  static int InLocation(const mw::GameObject& object, mw::GameObject** layer = nullptr);
  // The picture that shows a clue in a location: the sprite of the marked object; null when it has none.
  mw::Sprite* Picture() const;
  // Whether a clue in a location is drawn now: the object active, its sprite enabled and not faded out.
  bool Drawn() const;
  // The crop in the view's own design pixels (from its centre, y up); none when `crop` is empty or
  // faulty.
  std::optional<mw::Rect> CropRect() const;
  // What is wrong with `crop` ("" when it is empty or a rectangle inside the view).
  std::string CropFault() const;

  static void Register();
};
