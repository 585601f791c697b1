/*
 * Provides plain value types with arithmetic, interpolation, a hit test and hex colour parsing.
 * Results are returned by value, except that the colour parser writes to an out parameter.
 * Equality compares floats exactly, so computed values that differ by rounding are unequal.
 */
#pragma once
// Small value types of the engine layer: vectors, colours, rectangles.
#include <cmath>

namespace mw {

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec2 xy() const { return {x, y}; }
  // Component-wise linear interpolation, t in [0,1].
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  // t is not clamped: 0 gives p, 1 gives q, and values outside that range extrapolate.
  static Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  // Parses "rrggbb" or "rrggbbaa" (no '#'); false on anything else.
  static bool FromHex(const char* hex, int len, Color& out);
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x,y: lower-left corner (world/UI) or top-left (screen)
  // All four edges count as inside, so a point on the shared edge of two adjoining rectangles is
  // in both.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

inline bool Color::FromHex(const char* hex, int len, Color& out) {
  if (len != 6 && len != 8) return false;
  auto nib = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Alpha starts at 1 and keeps that value for six digits. "ff8000" gives 255/255 = 1, 128/255 =
  // about 0.502, 0 and alpha 1.
  float v[4] = {1, 1, 1, 1};
  for (int i = 0; i < len / 2; ++i) {
    int hi = nib(hex[2 * i]), lo = nib(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    v[i] = (hi * 16 + lo) / 255.0f;
  }
  // Written only once every digit has parsed, so a failed call leaves out unchanged.
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace mw
