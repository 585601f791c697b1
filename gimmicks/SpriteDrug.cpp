/*
 * Turns a vertical drag into a shared texture offset. The press stores the finger position and the
 * current offset, and each drag step recomputes from those two, so rounding errors do not pile up.
 */
#include "gimmicks/SpriteDrug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gimmicks/GimmickCamera.h"
#include "gimmicks/SharedMaterial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Sprite.h"

void SpriteDrug::OnPointerDown(mw::Vec2 screen) {
  mw::Vec2 up = GimmickCamera::Upward(screen);
  test = {up.x, up.y, screenPoint.z};
  auto* sprite = gameObject()->GetComponent<mw::Sprite>();
  if (!sprite) {
    mw::Log::Warning("SpriteDrug " + gameObject()->Path() + " has no sprite to scroll");
    return;
  }
  test2 = SharedMaterial::MainTextureOffset(sprite->sprite_name);
  char text[96];
  std::snprintf(text, sizeof text, "SpriteDrug offset (%.4f, %.4f)", test2.x, test2.y);
  mw::Log::Debug(text);
}

void SpriteDrug::OnDrag(mw::Vec2 screen, mw::Vec2) {
  auto* sprite = gameObject()->GetComponent<mw::Sprite>();
  if (!sprite) return;
  // Moving the finger up lowers the offset: from 0.2, a move of 500 pixels up gives 0.2 - 0.35 =
  // -0.15.
  float v = test2.y + (test.y - GimmickCamera::Upward(screen).y) * kScrollPerPixel;
  // Subtracting the floor wraps negative values too: -0.15 - (-1) = 0.85.
  v = std::clamp(v - std::floor(v), 0.0f, 1.0f);
  SharedMaterial::SetMainTextureOffset(sprite->sprite_name, {0, v});
}

void SpriteDrug::Register() {
  mw::TypeRegistry::Register<SpriteDrug>("SpriteDrug");
}
