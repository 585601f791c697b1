#include "tools/scenelint/TapAreaCheck.h"

#include <SDL_image.h>

#include <algorithm>
#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"

namespace {

constexpr float kMinShare = 0.5f;  // of the smaller rectangle

mw::Rect Bounds(const mw::Vec3* points, int n) {
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::string Describe(const mw::Rect& r) {
  auto num = [](float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return std::string(buf);
  };
  return "x " + num(r.x) + ".." + num(r.x + r.w) + ", y " + num(r.y) + ".." + num(r.y + r.h);
}

}  // namespace

TapAreaCheck::TapAreaCheck(std::string art_dir) : art_dir_(std::move(art_dir)) {}

bool TapAreaCheck::Covers(const mw::Rect& tap, const mw::Rect& drawn) {
  const float w = std::min(tap.x + tap.w, drawn.x + drawn.w) - std::max(tap.x, drawn.x);
  const float h = std::min(tap.y + tap.h, drawn.y + drawn.h) - std::max(tap.y, drawn.y);
  if (w <= 0 || h <= 0) return false;
  const float smaller = std::min(tap.w * tap.h, drawn.w * drawn.h);
  return smaller <= 0 || w * h >= kMinShare * smaller;
}

TapAreaCheck::Fraction TapAreaCheck::DrawnPart(const std::string& sprite_name) {
  if (auto it = drawn_.find(sprite_name); it != drawn_.end()) return it->second;
  Fraction part;
  if (SDL_Surface* loaded = IMG_Load((art_dir_ + "/" + sprite_name + ".svg").c_str())) {
    if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      SDL_LockSurface(s);
      for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
          if (row[x * 4 + 3] > 16) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      }
      SDL_UnlockSurface(s);
      if (x1 >= 0 && s->w > 0 && s->h > 0)
        part = {float(x0) / s->w, float(y0) / s->h, float(x1 + 1) / s->w, float(y1 + 1) / s->h};
      SDL_FreeSurface(s);
    }
    SDL_FreeSurface(loaded);
  }
  return drawn_[sprite_name] = part;
}

mw::Rect TapAreaCheck::DrawnBounds(const mw::Sprite& sprite) {
  mw::Vec3 c[4];
  sprite.LocalCorners(c);  // lower-left, lower-right, upper-right, upper-left
  const Fraction f = DrawnPart(sprite.sprite_name);
  const float left = c[0].x, bottom = c[0].y, w = c[2].x - c[0].x, h = c[2].y - c[0].y;
  const mw::Vec3 local[4] = {{left + f.left * w, bottom + (1 - f.bottom) * h, 0},
                             {left + f.right * w, bottom + (1 - f.bottom) * h, 0},
                             {left + f.right * w, bottom + (1 - f.top) * h, 0},
                             {left + f.left * w, bottom + (1 - f.top) * h, 0}};
  mw::Vec3 world[4];
  for (int i = 0; i < 4; ++i) world[i] = sprite.gameObject()->TransformPoint(local[i]);
  return Bounds(world, 4);
}

int TapAreaCheck::CheckObject(mw::GameObject& object, const std::string& file) {
  int faults = 0;
  for (const auto& component : object.components()) {
    auto* collider = dynamic_cast<mw::Collider*>(component.get());
    if (!collider || collider->beyond_picture) continue;
    mw::GameObject* owner = collider->picture ? collider->picture : &object;
    auto* sprite = owner->GetComponent<mw::Sprite>();
    auto fault = [&](const std::string& why) {
      std::cout << file << ": the tap area of " << object.Path() << " " << why << "\n";
      ++faults;
    };
    if (!sprite) {
      if (collider->picture) fault("names " + owner->Path() + " as its picture, which has no sprite");
      continue;  // an invisible tap area over art drawn elsewhere (a location's background) names none
    }
    if (!collider->picture && !sprite->enabled()) {
      fault("sits on a sprite hidden when the scene starts; name the picture it belongs to");
      continue;
    }
    if (owner->layer() != object.layer()) {
      fault("and its picture " + owner->Path() + " are on different layers");
      continue;
    }
    mw::Vec3 min, max;
    collider->WorldBounds(min, max);
    const mw::Rect tap{min.x, min.y, max.x - min.x, max.y - min.y};
    const mw::Rect drawn = DrawnBounds(*sprite);
    if (!Covers(tap, drawn))
      fault("(" + Describe(tap) + ") lies off its picture " + sprite->sprite_name + " on " + owner->Path() +
            " (" + Describe(drawn) + ")");
  }
  for (const auto& child : object.children()) faults += CheckObject(*child, file);
  return faults;
}

int TapAreaCheck::Check(const mw::Scene& scene, const std::string& file) {
  int faults = 0;
  for (const auto& root : scene.roots()) faults += CheckObject(*root, file);
  return faults;
}
