/*
 * Walks the scene's object tree from each root, parents before children, and adds up the full-band
 * pictures with a collider that neither fill the screen nor have both extension colours.
 */
#include "tools/scenelint/VeilCheck.h"

#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Sprite.h"

int VeilCheck::CheckObject(const mw::GameObject& object, const std::string& file) {
  int faults = 0;
  const auto* sprite = object.GetComponent<mw::Sprite>();
  if (object.layer() == mw::Layer::UI && sprite && object.GetComponent<mw::BoxCollider2D>() &&
      sprite->width >= mw::Screen::kDesignWidth && sprite->height >= mw::Screen::kDesignHeight) {
    const auto* anchor = object.GetComponent<mw::Anchor>();
    // An anchor that fills only the safe area does not count, as the strips outside it would stay
    // uncovered.
    const bool fills = anchor && anchor->fill && !anchor->use_safe_area;
    // A colour with zero alpha draws nothing, so both must have some opacity.
    const bool extended = sprite->extend_above.a > 0 && sprite->extend_below.a > 0;
    if (!fills && !extended) {
      std::cout << file << ": " << object.Path()
                << " covers the design band but stops at it on a tall screen: give it"
                   " {type: Anchor, fill: true, use_safe_area: false} (or extend_above and extend_below"
                   " colours for art that must not stretch)\n";
      ++faults;
    }
  }
  // Children are checked even under a faulty parent, so a nested veil gets its own line.
  for (const auto& child : object.children()) faults += CheckObject(*child, file);
  return faults;
}

int VeilCheck::Check(const mw::Scene& scene, const std::string& file) {
  int faults = 0;
  for (const auto& root : scene.roots()) faults += CheckObject(*root, file);
  return faults;
}
