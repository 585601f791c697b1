/*
 * Answers questions about a marked clue: the name of its notebook page, whether an object is a
 * close-up layer or lies in a location, whether its picture is drawn, and which part of the view
 * to show. CropRect relies on CropFault, so a faulty crop never yields a rectangle.
 */
#include "engine/ClueMark.h"

#include <algorithm>
#include <cmath>

#include "engine/ScreenManager.h"
#include "engine/UpscreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Sprite.h"

const std::string& ClueMark::Page() const {
  if (!page.empty() || !gameObject()) return page;
  return gameObject()->name;
}

bool ClueMark::OnCloseUp(const mw::GameObject& object) {
  if (object.name == "Blocker" || object.name == "Limiter") return false;
  const mw::GameObject* parent = object.parent();
  // One "Common" step is skipped, unless that object carries the UpscreenManager itself.
  if (parent && parent->name == "Common" && !parent->GetComponent<UpscreenManager>())
    parent = parent->parent();
  return parent && parent->GetComponent<UpscreenManager>();
}

int ClueMark::InLocation(const mw::GameObject& object, mw::GameObject** layer) {
  for (const mw::GameObject* o = &object; o && o->parent(); o = o->parent()) {
    const auto* screens = o->parent()->GetComponent<ScreenManager>();
    if (!screens) continue;
    const auto& set = screens->screen_set;
    // Only a direct child of the ScreenManager's object that is also listed counts; otherwise the
    // climb goes on.
    const auto at = std::find(set.begin(), set.end(), o);
    if (at == set.end()) continue;
    if (layer) *layer = *at;
    return static_cast<int>(at - set.begin());
  }
  return -1;
}

mw::Sprite* ClueMark::Picture() const {
  return gameObject() ? gameObject()->GetComponent<mw::Sprite>() : nullptr;
}

bool ClueMark::Drawn() const {
  const mw::Sprite* sprite = Picture();
  return sprite && gameObject()->activeInHierarchy() && sprite->enabled() && sprite->FinalAlpha() > 0.01f;
}

std::string ClueMark::CropFault() const {
  if (crop.empty()) return "";
  if (crop.size() != 4) return "is not [x, y, w, h]";
  // NaN must be refused here: each comparison below is false for it, so it would pass as valid.
  for (float v : crop)
    if (!std::isfinite(v)) return "is not [x, y, w, h]";
  const float x = crop[0], y = crop[1], w = crop[2], h = crop[3];
  if (w <= 0 || h <= 0) return "has no size (w and h must be above 0)";
  if (x < 0 || y < 0 || x + w > kViewW || y + h > kViewH)
    return "reaches out of the view (1280 x 1920 design pixels from its top-left corner)";
  return "";
}

std::optional<mw::Rect> ClueMark::CropRect() const {
  if (crop.empty() || !CropFault().empty()) return std::nullopt;
  // Flips y and moves the origin to the centre: crop [100, 200, 300, 400] gives x = 100 - 640 =
  // -540 and y = 960 - 200 - 400 = 360, the lower edge.
  return mw::Rect{crop[0] - kViewW / 2, kViewH / 2 - crop[1] - crop[3], crop[2], crop[3]};
}

void ClueMark::Register() {
  mw::TypeRegistry::Register<ClueMark>("ClueMark")
      .Field("page", &ClueMark::page)
      .Field("crop", &ClueMark::crop);
}
