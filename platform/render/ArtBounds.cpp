/*
 * Finds the box round a picture's visible pixels and maps it onto a sprite. DrawnPart rasterises
 * the SVG, scans its alpha and remembers the result by sprite name. LayerBounds and ScreenBounds
 * turn those fractions into local corners, transform them and box the result again.
 */
#include "platform/render/ArtBounds.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/widgets/Sprite.h"

namespace mw {
namespace {

constexpr Uint8 kSeen = 16;  // alpha above which a pixel counts as drawn

// Needs at least one point, since the first one seeds the box.
template <class P>
Rect BoundsOf(const P* points, int n) {
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The sprite's local rectangle narrowed to the drawn part: lower-left, lower-right, upper-right, upper-left.
void DrawnCorners(const Sprite& sprite, const ArtBounds::Fraction& f, Vec3 out[4]) {
  Vec3 c[4];
  sprite.LocalCorners(c);
  // The fractions count down from the top while local y goes up, hence the 1 - f below. With
  // bottom 0, h 100, f.top 0.1 and f.bottom 0.8, the drawn part spans y 20 to 90.
  const float left = c[0].x, bottom = c[0].y, w = c[2].x - c[0].x, h = c[2].y - c[0].y;
  out[0] = {left + f.left * w, bottom + (1 - f.bottom) * h, 0};
  out[1] = {left + f.right * w, bottom + (1 - f.bottom) * h, 0};
  out[2] = {left + f.right * w, bottom + (1 - f.top) * h, 0};
  out[3] = {left + f.left * w, bottom + (1 - f.top) * h, 0};
}

}  // namespace

ArtBounds::Fraction ArtBounds::DrawnPart(const std::string& sprite_name) {
  if (auto it = drawn_.find(sprite_name); it != drawn_.end()) return it->second;
  Fraction part;
  if (SDL_Surface* loaded = IMG_Load((folder_ + "/" + sprite_name + ".svg").c_str())) {
    if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
      // The box starts inside out, so x1 still being -1 after the scan means no pixel was seen.
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      SDL_LockSurface(s);
      for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
          if (row[x * 4 + 3] > kSeen) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      }
      SDL_UnlockSurface(s);
      // The far edges are exclusive: columns 2 to 7 of a picture 10 wide give 0.2 and 0.8.
      if (x1 >= 0 && s->w > 0 && s->h > 0)
        part = {float(x0) / s->w, float(y0) / s->h, float(x1 + 1) / s->w, float(y1 + 1) / s->h};
      SDL_FreeSurface(s);
    }
    SDL_FreeSurface(loaded);
  }
  // A failed read is remembered too, as the whole picture.
  return drawn_[sprite_name] = part;
}

Rect ArtBounds::LayerBounds(const Sprite& sprite) {
  Vec3 local[4], layer[4];
  DrawnCorners(sprite, DrawnPart(sprite.sprite_name), local);
  for (int i = 0; i < 4; ++i) layer[i] = sprite.gameObject()->TransformPoint(local[i]);
  return BoundsOf(layer, 4);
}

Rect ArtBounds::ScreenBounds(const Sprite& sprite) {
  Vec3 local[4];
  Vec2 screen[4];
  DrawnCorners(sprite, DrawnPart(sprite.sprite_name), local);
  for (int i = 0; i < 4; ++i) screen[i] = sprite.LocalToScreen(local[i]);
  return BoundsOf(screen, 4);
}

}  // namespace mw
