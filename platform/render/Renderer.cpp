#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/ArtPreparer.h"
#include "platform/render/Highlights.h"
#include "platform/widgets/FontLibrary.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TextLayout.h"

namespace mw {
namespace {
constexpr float kDesignW = Screen::kDesignWidth;
// The design screen's height at the moment (taller than the design band on a tall screen).
float DesignH() {
  return static_cast<float>(Screen::DesignHeight());
}

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
}

float Distance(Vec2 a, Vec2 b) {
  return (a - b).Length();
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Screen position of a point of text space (x right, y down, in the layout's pixels).
using TextToScreen = std::function<Vec2(float x, float y)>;
}  // namespace

struct Renderer::Item {
  Widget* widget;
  bool ui;
  float z;
  int order;
  bool clipped;
  Rect clip;
};

struct Renderer::Op {
  enum class Kind { Fill, Copy, Geometry } kind = Kind::Fill;
  SDL_Texture* tex = nullptr;
  float dst[4]{};  // x, y, w, h in design pixels (fill, copy)
  double angle = 0;
  bool mirrored = false, nearest = false;
  bool opaque = false;  // an opaque picture drawn upright at full alpha: copied, not blended
  SDL_Color color{};
  SDL_Vertex vert[4]{};  // geometry
  bool clipped = false;
  SDL_Rect clip{};
  Rect bounds;  // what it can touch, in design pixels, inside its clip

  bool operator==(const Op& o) const {
    auto same = [](const SDL_Color& a, const SDL_Color& b) {
      return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (kind != o.kind || tex != o.tex || angle != o.angle || mirrored != o.mirrored ||
        nearest != o.nearest || opaque != o.opaque || !same(color, o.color) || clipped != o.clipped ||
        !std::equal(dst, dst + 4, o.dst))
      return false;
    if (clipped && (clip.x != o.clip.x || clip.y != o.clip.y || clip.w != o.clip.w || clip.h != o.clip.h))
      return false;
    if (kind == Kind::Geometry)
      for (int i = 0; i < 4; ++i)
        if (vert[i].position.x != o.vert[i].position.x || vert[i].position.y != o.vert[i].position.y ||
            vert[i].tex_coord.x != o.vert[i].tex_coord.x || vert[i].tex_coord.y != o.vert[i].tex_coord.y ||
            !same(vert[i].color, o.vert[i].color))
          return false;
    return true;
  }
};

// What one frame works on, phase by phase: the widgets in drawing order, how many lie hidden under a
// cover, the veils' darkening of each, and the drawing calls recorded for the layer and over it.
struct Renderer::Frame {
  std::vector<Item> items;
  size_t first = 0;  // items before it lie wholly under an opaque cover
  bool covered = false;
  bool keep = false;  // the frame is kept in the layer texture
  size_t top = 0;     // the topmost veil (items.size() when there is none)
  float top_alpha = -1;
  bool fading = false;      // the topmost veil fades: it darkens the layer's copy
  std::vector<float> dims;  // what each item's colour is scaled by; 0 a veil's own
  float dim = 1;            // the darkening of the background colour
  std::vector<Op> layer, over;
};

namespace {
// The parts of the screen (whole design pixels, with a margin of two output pixels) where `was` and
// `now` may draw differently: where the ops between their common beginning and common end reach.
// False when that is most of the screen, so that drawing it whole is as cheap.
template <typename OpList>
bool ChangedParts(const OpList& was, const OpList& now, float pixel_scale, std::vector<SDL_Rect>& out) {
  size_t head = 0;
  while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
  size_t tail = 0;
  while (tail < was.size() - head && tail < now.size() - head &&
         was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  const float margin = 2 / std::max(pixel_scale, 0.01f);
  const float design_h = DesignH();
  auto add = [&](const Rect& b) {
    if (b.w <= 0 || b.h <= 0) return;
    int x0 = std::max(0, static_cast<int>(std::floor(b.x - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y - margin)));
    int x1 = std::min(static_cast<int>(kDesignW), static_cast<int>(std::ceil(b.x + b.w + margin)));
    int y1 = std::min(static_cast<int>(design_h), static_cast<int>(std::ceil(b.y + b.h + margin)));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    for (size_t i = 0; i < out.size();) {  // overlapping parts become one
      if (SDL_HasIntersection(&r, &out[i])) {
        SDL_UnionRect(&r, &out[i], &r);
        out.erase(out.begin() + static_cast<long>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    out.push_back(r);
  };
  for (size_t i = head; i < was.size() - tail; ++i) add(was[i].bounds);
  for (size_t i = head; i < now.size() - tail; ++i) add(now[i].bounds);
  constexpr size_t kMostParts = 8;
  if (out.size() > kMostParts) {
    SDL_Rect all = out[0];
    for (const SDL_Rect& r : out) SDL_UnionRect(&all, &r, &all);
    out.assign(1, all);
  }
  double area = 0;
  for (const SDL_Rect& r : out) area += double(r.w) * r.h;
  return area <= 0.5 * kDesignW * design_h;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* target, ArtLibrary& art)
    : target_(target), art_(art), fonts_(FontLibrary::Shared()) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (target_) {
    logical_h_ = Screen::DesignHeight();
    SDL_RenderSetLogicalSize(target_, Screen::kDesignWidth, logical_h_);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  }
}

Renderer::~Renderer() {
  if (!target_) return;
  if (layer_) SDL_DestroyTexture(layer_);
  art_.ForgetRenderer(target_);
  fonts_.ForgetRenderer(target_);
}

void Renderer::FollowDesignHeight() {
  const int h = Screen::DesignHeight();
  if (!target_ || h == logical_h_) return;
  logical_h_ = h;
  SDL_RenderSetLogicalSize(target_, Screen::kDesignWidth, h);
  Invalidate();
}

float Renderer::pixelScale() const {
  int w = 0, h = 0;
  if (!target_ || SDL_GetRendererOutputSize(target_, &w, &h) != 0 || w <= 0 || h <= 0) return 1;
  return std::min(w / kDesignW, h / DesignH());
}

void Renderer::Collect(GameObject* o, bool clipped, const Rect& clip, std::vector<Item>& out, int& order) {
  if (!o->activeInHierarchy() || o->destroy_pending_) return;
  for (auto& c : o->components())
    if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled() && !w->destroy_pending_)
      out.push_back({w, o->layer() == Layer::UI, o->position().z, order++, clipped, clip});
  Rect child_clip = clip;
  bool child_clipped = clipped;
  if (auto* sv = o->GetComponent<ScrollView>(); sv && sv->enabled()) {
    Rect area = sv->ScreenArea();
    child_clip = clipped ? Intersect(clip, area) : area;
    child_clipped = true;
  }
  for (size_t i = 0; i < o->children().size(); ++i)
    Collect(o->children()[i].get(), child_clipped, child_clip, out, order);
}

bool Renderer::DrawFrame() {
  if (!target_) return false;
  FollowDesignHeight();
  pixel_scale_ = pixelScale();
  TrackScenes();
  Frame f;
  CollectItems(f);
  SortItems(f.items);
  Cull(f);
  f.keep = Retain();
  DimVeils(f);
  constexpr double kAdoptSeconds = 0.0015;
  art_.AdoptPrepared(target_, kAdoptSeconds);  // what the worker finished since the last frame
  RecordOps(f);
  if (f.covered) PrepareAhead(f);
  const bool marks_moved = Highlights::Generation() != highlights_drawn_;
  highlights_drawn_ = Highlights::Generation();
  if (!f.keep) {
    DrawWhole(f.layer);
    DrawHighlights();
    return true;
  }
  std::vector<SDL_Rect> parts;
  bool whole = false;
  if (!FindDamage(f, parts, whole) && !marks_moved) return false;
  Composite(f, parts, whole);
  DrawHighlights();
  return true;
}

void Renderer::DrawHighlights() {
  const std::vector<Highlight>& marks = Highlights::Current();
  if (marks.empty()) return;
  // a warm glow, brightest at the centre and gone at the rim, inside a thin ring
  constexpr int kSteps = 40;
  constexpr float kMinRadius = 40;
  constexpr float kPi = 3.14159265f;
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (const Highlight& m : marks) {
    const float a = std::clamp(m.strength, 0.0f, 1.0f);
    const float cx = m.area.x + m.area.w / 2, cy = m.area.y + m.area.h / 2;
    const float rx = std::max(m.area.w / 2, kMinRadius), ry = std::max(m.area.h / 2, kMinRadius);
    const auto base = static_cast<int>(v.size());
    v.push_back({{cx, cy}, {255, 236, 170, Channel(0.45f * a)}, {0, 0}});
    for (int i = 0; i < kSteps; ++i) {
      const float t = 2 * kPi * static_cast<float>(i) / kSteps;
      const float c = std::cos(t), s = std::sin(t);
      v.push_back({{cx + rx * c, cy + ry * s}, {255, 236, 170, Channel(0.12f * a)}, {0, 0}});
      v.push_back({{cx + (rx + 6) * c, cy + (ry + 6) * s}, {255, 250, 230, Channel(0.9f * a)}, {0, 0}});
      v.push_back({{cx + (rx + 12) * c, cy + (ry + 12) * s}, {255, 250, 230, 0}, {0, 0}});
    }
    for (int i = 0; i < kSteps; ++i) {
      const int j = (i + 1) % kSteps;
      const int in_i = base + 1 + 3 * i, in_j = base + 1 + 3 * j;
      idx.insert(idx.end(), {base, in_i, in_j});
      for (int r = 0; r < 2; ++r)
        idx.insert(idx.end(), {in_i + r, in_j + r, in_i + r + 1, in_j + r, in_j + r + 1, in_i + r + 1});
    }
  }
  SDL_RenderGeometry(target_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void Renderer::TrackScenes() {
  art_.BeginFrame();
  // Art of scenes that are gone: released once the new scenes have drawn a few frames.
  constexpr int kReleaseAfter = 3;
  std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  if (scenes != scenes_) {
    scenes_ = std::move(scenes);
    release_in_ = kReleaseAfter;
    prepared_ = false;
    left_to_sight_.clear();
  } else if (release_in_ > 0 && --release_in_ == 0) {
    art_.ReleaseUnused(target_, kReleaseAfter);
  }
}

void Renderer::CollectItems(Frame& f) {
  int order = 0;
  for (Scene* s : scenes_)
    for (size_t i = 0; i < s->roots().size(); ++i) Collect(s->roots()[i].get(), false, {}, f.items, order);
}

void Renderer::SortItems(std::vector<Item>& items) {
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.ui != b.ui) return !a.ui;  // the world first, the UI over it
    if (!a.ui && a.z != b.z) return a.z > b.z;
    if (a.widget->depth != b.widget->depth) return a.widget->depth < b.widget->depth;
    return a.order < b.order;
  });
}

void Renderer::Cull(Frame& f) {
  // Whatever lies wholly under the topmost opaque picture that fills the screen is not drawn, nor is
  // the background colour; its art is kept for when the cover goes (a fade lifting, a panel closing).
  for (size_t i = f.items.size(); i-- > 0 && !f.covered;)
    if (CoversScreen(*f.items[i].widget, f.items[i].clipped)) {
      f.first = i;
      f.covered = true;
    }
  for (size_t i = 0; i < f.first; ++i)
    if (auto* s = dynamic_cast<Sprite*>(f.items[i].widget)) art_.KeepInUse(target_, s->sprite_name);
}

void Renderer::DimVeils(Frame& f) {
  // A black veil over the whole screen (a fade, the backdrop of the story text) darkens what lies
  // under it instead of being blended over it: blending is linear in colour, so drawing everything
  // under a veil of alpha a with its colour scaled by 1 - a gives the same picture, one full-screen
  // fill the fewer (on a software GL, the dearest thing in the frame). While the topmost veil fades
  // (its alpha differs from the last frame's), the kept layer holds what lies under it undarkened and
  // the veil darkens the layer's copy, so the fading frames only copy the layer.
  const size_t n = f.items.size();
  std::vector<float> veils(n, 0.0f);  // the alpha of each veil
  f.top = n;                          // the topmost veil, if any
  for (size_t i = n; i-- > f.first;)
    if ((veils[i] = BlackVeil(*f.items[i].widget, f.items[i].clipped)) > 0 && f.top == n) f.top = i;
  f.top_alpha = f.top < n ? veils[f.top] : -1;
  f.fading = f.keep && f.top < n && f.top_alpha != last_veil_;
  last_veil_ = f.top_alpha;
  f.dims.assign(n, 1.0f);
  f.dim = 1;
  for (size_t i = n; i-- > f.first;) {
    f.dims[i] = veils[i] > 0 ? 0 : f.dim;
    if (!(f.fading && i == f.top)) f.dim *= 1 - veils[i];
  }
}

void Renderer::RecordOps(Frame& f) {
  record_ = &f.layer;
  if (!f.covered) {
    Vec2 c[4] = {{0, DesignH()}, {kDesignW, DesignH()}, {kDesignW, 0}, {0, 0}};
    dim_ = f.dim;
    clip_ = nullptr;
    Quad(nullptr, c, {background.r, background.g, background.b, 1});
  }
  const Rect screen{0, 0, kDesignW, DesignH()};
  for (size_t i = f.first; i < f.items.size(); ++i) {
    const Item& it = f.items[i];
    float alpha = it.widget->FinalAlpha();
    if (f.fading && i > f.top) record_ = &f.over;
    if (!(alpha > 0.002f) || f.dims[i] == 0) continue;
    dim_ = f.dims[i];
    view_ = it.clipped ? Intersect(screen, it.clip) : screen;
    SDL_Rect r{};
    if (it.clipped) {
      if (it.clip.w <= 0 || it.clip.h <= 0) continue;
      r = {static_cast<int>(std::floor(it.clip.x)), static_cast<int>(std::floor(it.clip.y)),
           static_cast<int>(std::ceil(it.clip.w)), static_cast<int>(std::ceil(it.clip.h))};
    }
    clip_ = it.clipped ? &r : nullptr;
    if (auto* s = dynamic_cast<Sprite*>(it.widget))
      DrawSprite(*s, alpha);
    else if (auto* l = dynamic_cast<Label*>(it.widget))
      DrawLabel(*l, alpha);
  }
  record_ = nullptr;
  clip_ = nullptr;
  dim_ = 1;
}

void Renderer::PrepareAhead(const Frame& f) {
  // a covered screen draws next to nothing: time to make the art of what may appear later
  if (prepared_ || release_in_ != 0) return;
  if (ArtPreparer::available())
    PrepareAside(f);
  else
    PrepareInFrame();
}

void Renderer::PrepareAside(const Frame& f) {
  // the worker rasterises; this frame only queues, and makes textures of what it finished: the hidden
  // panels, and what lies under the cover, which the frame the cover lifts would otherwise make at once
  std::vector<Hidden> hidden;
  const Rect screen{0, 0, kDesignW, DesignH()};
  for (size_t i = 0; i < f.first; ++i)
    if (auto* s = dynamic_cast<Sprite*>(f.items[i].widget)) {
      Vec2 c[4];
      float w, h;
      Hidden under{s->sprite_name, 0, 0};
      if (!Placed(*s, f.items[i].clipped ? Intersect(screen, f.items[i].clip) : screen, c, w, h)) continue;
      under.width = static_cast<int>(std::lround(w));
      under.height = static_cast<int>(std::lround(h));
      if (!art_.HasTexture(target_, under.name, under.width, under.height) &&
          !left_to_sight_.count({under.name, under.width, under.height}))
        hidden.push_back(std::move(under));
    }
  HiddenArt(hidden, SIZE_MAX);
  bool pending = false;
  for (const Hidden& h : hidden) {
    if (art_.Preparing(h.name, h.width, h.height) || art_.Prepare(h.name, h.width, h.height))
      pending = true;
    else
      left_to_sight_.insert({h.name, h.width, h.height});
  }
  prepared_ = !pending;
}

void Renderer::PrepareInFrame() {
  // a few milliseconds' worth a frame. Each picture's cost is judged before it is made (from the pixels
  // per second seen so far), so that one large picture does not carry the frame past the budget.
  constexpr double kPrepareSeconds = 0.004;
  constexpr double kReadSecondsPerPixel = 4e-9;  // back from the disk cache
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 began = SDL_GetPerformanceCounter();
  for (;;) {
    std::vector<Hidden> hidden;
    HiddenArt(hidden, 1);
    if (hidden.empty()) {
      prepared_ = true;
      return;
    }
    const Hidden& next = hidden.front();
    const double pixels = double(next.width) * next.height;
    const bool on_disk = art_.OnDisk(next.name, next.width, next.height);
    const double estimate = pixels * (on_disk ? kReadSecondsPerPixel : raster_seconds_per_pixel_);
    const double spent = double(SDL_GetPerformanceCounter() - began) / frequency;
    if (estimate > kPrepareSeconds) {  // dearer than a frame's budget: made when first seen
      left_to_sight_.insert({next.name, next.width, next.height});
      continue;
    }
    if (spent + estimate > kPrepareSeconds) return;  // the next frame's
    const Uint64 start = SDL_GetPerformanceCounter();
    art_.Texture(target_, next.name, next.width, next.height);
    if (!on_disk) {  // learn the rasteriser's pace, leaning to the slower pictures
      double seen = double(SDL_GetPerformanceCounter() - start) / frequency / std::max(1.0, pixels);
      raster_seconds_per_pixel_ = std::max(0.5 * (raster_seconds_per_pixel_ + seen), seen);
    }
  }
}

void Renderer::DrawWhole(const std::vector<Op>& ops) {
  // every frame whole, straight onto the target
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
  for (const Op& op : ops) Emit(op, nullptr);
  SDL_RenderSetClipRect(target_, nullptr);
}

bool Renderer::FindDamage(const Frame& f, std::vector<SDL_Rect>& parts, bool& whole) {
  // what changed in the layer since the last frame (all of it when a texture it drew may be gone)
  if (art_.Destroyed(target_) != art_destroyed_ || fonts_.generation() != font_generation_)
    layer_valid_ = false;
  art_destroyed_ = art_.Destroyed(target_);
  font_generation_ = fonts_.generation();
  whole = !layer_valid_ || !ChangedParts(layer_ops_, f.layer, pixel_scale_, parts);
  float layer_dim = f.fading ? 1 - f.top_alpha : 1;
  return !(screen_valid_ && !whole && parts.empty() && f.over == over_ops_ && layer_dim == layer_dim_);
}

void Renderer::Composite(Frame& f, const std::vector<SDL_Rect>& parts, bool whole) {
  SDL_SetRenderTarget(target_, layer_);
  SDL_RenderSetScale(target_, layer_w_ / kDesignW, layer_h_ / DesignH());
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  if (whole) {
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_RenderClear(target_);
    for (const Op& op : f.layer) Emit(op, nullptr);
  } else {
    const SDL_FRect all{0, 0, kDesignW, DesignH()};
    for (const SDL_Rect& part : parts) {
      SDL_RenderSetClipRect(target_, &part);
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
      SDL_RenderFillRectF(target_, &all);  // cleared within the part only
      SDL_FRect p{float(part.x), float(part.y), float(part.w), float(part.h)};
      for (const Op& op : f.layer)
        if (op.bounds.x < p.x + p.w && op.bounds.x + op.bounds.w > p.x && op.bounds.y < p.y + p.h &&
            op.bounds.y + op.bounds.h > p.y)
          Emit(op, &part);
    }
  }
  SDL_SetRenderTarget(target_, nullptr);  // back to the screen, its logical size and clip

  // the layer onto the screen, darkened by a fading veil, and what lies over that veil on top
  float layer_dim = f.fading ? 1 - f.top_alpha : 1;
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  SDL_RenderClear(target_);
  Uint8 k = Channel(layer_dim);
  SDL_SetTextureColorMod(layer_, k, k, k);
  const SDL_FRect all{0, 0, kDesignW, DesignH()};
  SDL_RenderCopyF(target_, layer_, nullptr, &all);
  for (const Op& op : f.over) Emit(op, nullptr);
  SDL_RenderSetClipRect(target_, nullptr);
  layer_ops_ = std::move(f.layer);
  over_ops_ = std::move(f.over);
  layer_dim_ = layer_dim;
  layer_valid_ = screen_valid_ = true;
}

bool Renderer::Retain() {
  if (no_layer_) return false;
  int w = static_cast<int>(std::lround(kDesignW * pixel_scale_));
  int h = static_cast<int>(std::lround(DesignH() * pixel_scale_));
  if (layer_ && w == layer_w_ && h == layer_h_) return true;
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  Invalidate();
  if (w <= 0 || h <= 0) return false;
  if (SDL_RenderTargetSupported(target_))
    layer_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!layer_) {
    no_layer_ = true;  // drawn whole every frame from now on
    return false;
  }
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
  layer_w_ = w;
  layer_h_ = h;
  return true;
}

void Renderer::Emit(const Op& op, const SDL_Rect* within) {
  SDL_Rect r;
  const SDL_Rect* clip = within;
  if (op.clipped) {
    if (within && !SDL_IntersectRect(&op.clip, within, &r)) return;
    clip = within ? &r : &op.clip;
  }
  SDL_RenderSetClipRect(target_, clip);
  const SDL_Color& c = op.color;
  switch (op.kind) {
    case Op::Kind::Fill: {
      // SDL's software renderer blends a fill pixel by pixel whatever its alpha; an opaque one comes
      // out the same written straight, several times faster
      SDL_SetRenderDrawBlendMode(target_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
      SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
      SDL_RenderFillRectF(target_, &dst);
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);  // as what comes next expects it
      break;
    }
    case Op::Kind::Copy: {
      SDL_SetTextureColorMod(op.tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(op.tex, c.a);
      SDL_SetTextureBlendMode(op.tex, op.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(op.tex, op.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_FRect dst{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
      SDL_RenderCopyExF(target_, op.tex, nullptr, &dst, op.angle, nullptr,
                        op.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
      SDL_SetTextureColorMod(op.tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(op.tex, 255);
      break;
    }
    case Op::Kind::Geometry: {
      static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(target_, op.tex, op.vert, 4, kIndices, 6);
      break;
    }
  }
}

bool Renderer::OverWholeScreen(const Sprite& s, bool extended) {
  Vec2 c[4];
  s.ScreenCorners(c);
  Rect box = s.ScreenRect();
  constexpr float kTolerance = 0.01f;
  for (const Vec2& p : c)  // an upright rectangle: every corner on the box's edges
    if ((std::fabs(p.x - box.x) > kTolerance && std::fabs(p.x - box.x - box.w) > kTolerance) ||
        (std::fabs(p.y - box.y) > kTolerance && std::fabs(p.y - box.y - box.h) > kTolerance))
      return false;
  const bool up = extended && s.extend_above.a >= 1, down = extended && s.extend_below.a >= 1;
  return box.x <= 0 && (box.y <= 0 || up) && box.x + box.w >= kDesignW &&
         (box.y + box.h >= DesignH() || down);
}

bool Renderer::CoversScreen(Widget& w, bool clipped) {
  auto* s = dynamic_cast<Sprite*>(&w);
  return s && !clipped && OverWholeScreen(*s, true) && s->FinalAlpha() >= 1 && art_.Opaque(s->sprite_name);
}

float Renderer::BlackVeil(Widget& w, bool clipped) {
  auto* s = dynamic_cast<Sprite*>(&w);
  float rgba[4];
  if (!s || clipped || !art_.Solid(s->sprite_name, rgba) || !OverWholeScreen(*s)) return 0;
  constexpr float kBlack = 0.5f / 255;
  if (rgba[0] * s->color.r > kBlack || rgba[1] * s->color.g > kBlack || rgba[2] * s->color.b > kBlack)
    return 0;
  return std::clamp(rgba[3] * s->FinalAlpha(), 0.0f, 1.0f);
}

void Renderer::Quad(SDL_Texture* tex, const Vec2 c[4], Color color) {
  color.r *= dim_;
  color.g *= dim_;
  color.b *= dim_;
  // corners: lower-left, lower-right, upper-right, upper-left of the picture
  Vec2 u = c[1] - c[0], v = c[3] - c[0];
  float w = u.Length(), h = v.Length();
  if (w <= 0 || h <= 0 || !record_) return;
  Op op;
  op.color = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  op.tex = tex;
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  op.bounds = {x0, y0, x1 - x0, y1 - y0};
  if (clip_) {
    op.clipped = true;
    op.clip = *clip_;
    op.bounds =
        Intersect(op.bounds, Rect{float(clip_->x), float(clip_->y), float(clip_->w), float(clip_->h)});
  }
  bool rectangle = std::fabs(u.x * v.x + u.y * v.y) <= 1e-3f * w * h;
  // SDL's software renderer mis-draws (and can crash on) large textured triangles, so every
  // rectangle, rotated or not, goes through the copy path; only skewed quads use geometry.
  double angle = std::atan2(u.y, u.x) * 180.0 / 3.14159265358979323846;
  if (rectangle && (tex || angle == 0)) {
    SDL_FPoint centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    float dst[4] = {centre.x - w / 2, centre.y - h / 2, w, h};
    std::copy(dst, dst + 4, op.dst);
    if (!tex) {
      op.kind = Op::Kind::Fill;
    } else {
      op.kind = Op::Kind::Copy;
      op.angle = angle;
      op.mirrored = u.x * v.y - u.y * v.x > 0;  // upper edge below the lower one on screen
      // a picture drawn upright at its own pixel size needs no filtering (and llvmpipe fills it faster)
      int tw = 0, th = 0;
      SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
      op.nearest =
          angle == 0 && std::fabs(w * pixel_scale_ - tw) < 0.5f && std::fabs(h * pixel_scale_ - th) < 0.5f;
      if (op.nearest && pixel_scale_ > 0) {
        // Copied pixel for pixel: it starts on a whole screen pixel and covers exactly its own size.
        // SDL's software renderer cuts a rectangle's position and size down to whole pixels, so a glyph
        // 3 pixels wide placed at a fraction could come out 2 wide, squeezed, and a thin letter lose
        // its stem (the "l" of small text). The margin keeps the cut from falling a pixel short.
        constexpr float kMargin = 0.02f;
        op.dst[0] = (std::round(op.dst[0] * pixel_scale_) + kMargin) / pixel_scale_;
        op.dst[1] = (std::round(op.dst[1] * pixel_scale_) + kMargin) / pixel_scale_;
        op.dst[2] = (static_cast<float>(tw) + kMargin) / pixel_scale_;
        op.dst[3] = (static_cast<float>(th) + kMargin) / pixel_scale_;
      }
      op.opaque = opaque_ && angle == 0 && op.color.a == 255;
    }
  } else {
    op.kind = Op::Kind::Geometry;
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) op.vert[i] = {{c[i].x, c[i].y}, op.color, {uv[i].x, uv[i].y}};
  }
  record_->push_back(op);
}

void Renderer::Outline(const Vec2 c[4], float t, Color color) {
  for (int i = 0; i < 4; ++i) {
    Vec2 a = c[i], b = c[(i + 1) % 4];
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0) continue;
    Vec2 n{-d.y / len * t / 2, d.x / len * t / 2};
    Vec2 q[4] = {a - n, b - n, b + n, a + n};
    Quad(nullptr, q, color);
  }
}

namespace {
// Draws laid-out glyphs; `size` is the layout's font size, `scale` screen pixels per text pixel.
void DrawGlyphs(SDL_Renderer* r, FontLibrary& fonts, const TextLayoutResult& layout, int size, float scale,
                float pixel_scale, const TextToScreen& to_screen, float alpha, int visible, int max_lines,
                const std::function<void(SDL_Texture*, const Vec2*, Color)>& quad) {
  int px = FontLibrary::RasterSize(size, scale * pixel_scale);
  float k = static_cast<float>(size) / px;  // text pixels per bitmap pixel
  for (const LayoutGlyph& g : layout.glyphs) {
    if (visible >= 0 && g.char_index >= visible) continue;
    if (g.line >= max_lines || g.codepoint <= 0x20 || g.codepoint == 0x3000 || g.codepoint == 0xA0) continue;
    FontLibrary::Glyph gl = fonts.GlyphFor(r, g.codepoint, px);
    if (!gl.texture) continue;
    // the bitmap covers as many screen pixels as it has, so it is copied without resampling: a thin
    // letter of a small size keeps its one pixel column
    const float kb = scale * pixel_scale > 0 ? 1 / (scale * pixel_scale) : k;
    float x0 = g.x, x1 = g.x + gl.width * kb;
    float y0 = g.y + gl.top * k, y1 = y0 + gl.height * kb;
    Vec2 c[4] = {to_screen(x0, y1), to_screen(x1, y1), to_screen(x1, y0), to_screen(x0, y0)};
    quad(gl.texture, c, {g.color.r, g.color.g, g.color.b, alpha});
  }
}
}  // namespace

bool Renderer::Placed(const Sprite& s, const Rect& view, Vec2 c[4], float& w, float& h) const {
  s.ScreenCorners(c);
  w = Distance(c[0], c[1]) * pixel_scale_;
  h = Distance(c[0], c[3]) * pixel_scale_;
  if (w < 0.5f || h < 0.5f) return false;
  Rect box = s.ScreenRect();
  return box.x + box.w > view.x && box.x < view.x + view.w && box.y + box.h > view.y &&
         box.y < view.y + view.h;
}

void Renderer::HiddenArt(std::vector<Hidden>& out, size_t most) const {
  constexpr float kPrepareMaxShare = 0.25f;
  const Rect screen{0, 0, kDesignW, DesignH()};
  const float screen_pixels = kDesignW * DesignH() * pixel_scale_ * pixel_scale_;
  std::function<bool(GameObject*)> visit = [&](GameObject* o) {
    if (o->destroy_pending_) return false;
    if (o->layer() == Layer::UI)
      for (auto& comp : o->components()) {
        auto* s = dynamic_cast<Sprite*>(comp.get());
        Vec2 c[4];
        float w, h, rgba[4];
        // (pictures the size of the screen are left to their first sight: each would hold megabytes)
        if (!s || !s->enabled() || !Placed(*s, screen, c, w, h) || w * h > kPrepareMaxShare * screen_pixels ||
            !art_.Has(s->sprite_name) || art_.Solid(s->sprite_name, rgba))
          continue;
        Hidden h_{s->sprite_name, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
        if (art_.HasTexture(target_, h_.name, h_.width, h_.height) ||
            left_to_sight_.count({h_.name, h_.width, h_.height}))
          continue;
        out.push_back(std::move(h_));
        if (out.size() >= most) return true;
      }
    for (size_t i = 0; i < o->children().size(); ++i)
      if (visit(o->children()[i].get())) return true;
    return false;
  };
  for (Scene* sc : scenes_)
    for (size_t i = 0; i < sc->roots().size(); ++i)
      if (visit(sc->roots()[i].get())) return;
}

void Renderer::DrawSprite(Sprite& s, float alpha) {
  Vec2 c[4];
  float w, h;
  if (!Placed(s, view_, c, w, h)) return;
  // art of one colour (a fade, a veil) is a filled rectangle: no texture to sample or keep
  float rgba[4];
  SDL_Texture* tex = art_.Solid(s.sprite_name, rgba)
                         ? nullptr
                         : art_.Texture(target_, s.sprite_name, static_cast<int>(std::lround(w)),
                                        static_cast<int>(std::lround(h)));
  if (tex) {
    opaque_ = art_.Opaque(s.sprite_name);
    Quad(tex, c, {s.color.r, s.color.g, s.color.b, alpha});
    opaque_ = false;
  } else if (art_.Solid(s.sprite_name, rgba))
    Quad(nullptr, c, {rgba[0] * s.color.r, rgba[1] * s.color.g, rgba[2] * s.color.b, rgba[3] * alpha});
  else
    DrawMissing(s, c, alpha, s.sprite_name.c_str());
  Extend(s, c, alpha);
}

void Renderer::Extend(const Sprite& s, const Vec2 c[4], float alpha) {
  if (!(s.extend_above.a > 0 || s.extend_below.a > 0) || DesignH() <= Screen::kDesignHeight) return;
  if (std::fabs(c[0].x - c[3].x) > 0.5f || std::fabs(c[0].y - c[1].y) > 0.5f) return;  // upright only
  const float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
  const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y), h = DesignH();
  auto strip = [&](float y0, float y1, Color k) {
    if (!(k.a > 0) || y1 <= y0) return;
    Vec2 q[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    Quad(nullptr, q, {k.r, k.g, k.b, k.a * alpha});
  };
  strip(0, top, s.extend_above);
  strip(bottom, h, s.extend_below);
}

void Renderer::DrawMissing(const Widget& w, const Vec2 c[4], float alpha, const char* name) {
  // a translucent box with an outline and the missing name, so the scene stays readable without art
  Quad(nullptr, c, {0.15f, 0.15f, 0.18f, 0.6f * alpha});
  Outline(c, 3, {1, 0, 1, alpha});
  Rect b = w.ScreenRect();
  std::string text = *name ? name : "(no sprite)";
  int size = static_cast<int>(std::clamp(b.h * 0.3f, 10.0f, 28.0f));
  TextLayoutOptions o;
  o.max_width = std::max(1.0f, b.w - 8);
  o.line_height = fonts_.LineHeight(size);
  o.align = 0.5f;
  o.align_width = o.max_width;
  TextLayoutResult layout =
      TextLayout::Layout(text, o, [this, size](char32_t cp) { return fonts_.Advance(cp, size); });
  float left = b.x + 4, top = b.y + (b.h - layout.height) / 2;
  int lines = std::max(1, static_cast<int>((b.h - 4) / std::max(1.0f, o.line_height)));
  DrawGlyphs(
      target_, fonts_, layout, size, 1, pixel_scale_,
      [left, top](float x, float y) {
        return Vec2{left + x, top + y};
      },
      alpha, -1, lines, [this](SDL_Texture* t, const Vec2* q, Color col) { Quad(t, q, col); });
}

void Renderer::DrawLabel(Label& l, float alpha) {
  const TextLayoutResult& layout = l.layout();
  int size = l.layoutFontSize();
  float u = l.UnitsPerPixel();
  // text space starts at the rectangle's top-left; short text sits where the pivot puts it
  float left = -l.pivot.x * l.width;
  float top = (1 - l.pivot.y) * l.height - std::max(0.0f, (l.height - layout.height) * (1 - l.pivot.y));
  Vec2 o = l.LocalToScreen({0, 0, 0});
  float scale = Distance(o, l.LocalToScreen({0, u, 0}));
  if (scale <= 0) return;
  int lines = static_cast<int>(layout.lines.size());
  if (l.overflow == Label::Overflow::Clamp) {
    float line_height = fonts_.LineHeight(size);
    lines = 0;
    for (const LayoutLine& line : layout.lines)
      if (line.y + line_height <= l.height + 0.5f) ++lines;
    lines = std::max(1, lines);
  }
  DrawGlyphs(
      target_, fonts_, layout, size, scale, pixel_scale_,
      [&l, left, top, u](float x, float y) {
        return l.LocalToScreen({(left + x) * u, (top - y) * u, 0});
      },
      alpha, l.visible_chars, lines, [this](SDL_Texture* t, const Vec2* q, Color col) { Quad(t, q, col); });
}

}  // namespace mw
