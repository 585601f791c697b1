#pragma once
// Draws every live scene into an SDL renderer: the world layer through the main camera (far z first,
// then widget depth, then hierarchy order), then the UI layer through the UI camera (depth, then
// hierarchy order). Each widget is drawn with its final alpha, colour, pivot, scale and z rotation;
// content under a ScrollView is clipped to its area. A sprite wholly outside the screen (or its clip),
// or wholly under an opaque picture that fills the screen, is skipped before its art is asked for, so
// art is rasterised when it first comes into sight; a black veil over the whole screen (a fade) is
// not drawn, what lies under it is darkened instead; when the loaded scenes change, art not drawn since
// is released a few frames later. While the screen is covered (a fade from black), the art of UI
// sprites not shown yet (hidden panels, the story window; up to a quarter of the screen each) is
// rasterised ahead, one picture a frame, so that a panel's first appearance costs no rasterising.
// The frame is kept: what lies under the top of the picture is drawn into a texture of the output size
// and only the parts of it that changed since the last frame are drawn again; a frame that would look
// as the last one draws nothing. While a black veil over the screen fades, the texture holds what lies
// under the veil and the veil is its darkening as it is copied to the screen.
// Works with any SDL_Renderer: the window's, or a software one on a surface (when it has no render
// targets, every frame is drawn whole). Art and glyphs are rasterised at the real output pixel size.
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace mw {

class ArtLibrary;
class FontLibrary;
class GameObject;
class Label;
class Scene;
class Sprite;
class Widget;
struct TextLayoutResult;

class Renderer {
 public:
  // Draws into `target` (not owned) with pictures from `art` (not owned) and FontLibrary::Shared();
  // sets the target's logical size to the design screen (1280 x Screen::DesignHeight(), letterboxed),
  // and follows that height when it changes.
  Renderer(SDL_Renderer* target, ArtLibrary& art);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Frees the textures made for the target; destroy the Renderer before its target.
  ~Renderer();

  // Colour of the design area behind everything when no camera has a backdrop (the letterbox bars are
  // black).
  Color background{0, 0, 0, 1};

  // Draws every live scene into the target (does not present); false when the frame would look
  // exactly as the last one drawn, and the target was left as it is.
  bool DrawFrame();
  // The next frame is drawn whole, as if none had been drawn (the window was exposed or resized, or
  // the target's textures were reset).
  void Invalidate() { layer_valid_ = screen_valid_ = false; }
  // Sets the target's logical size to the design screen's size now, when that changed (DrawFrame does it
  // too; the window does it as it is resized, so that input maps through the new size at once).
  void FollowDesignHeight();
  // Output pixels per design pixel of the target at the moment.
  float pixelScale() const;
  SDL_Renderer* target() const { return target_; }

 private:
  struct Item;
  struct Op;     // one drawing call, kept to tell what changed between frames
  struct Frame;  // what the phases of one frame pass on

  // The phases of DrawFrame, in order.
  // Notes the loaded scenes; art of scenes that are gone is released a few frames after they went.
  void TrackScenes();
  // Every enabled widget of the live scenes, in hierarchy order, with its clip.
  void CollectItems(Frame& f);
  // Drawing order: the world (far z first) under the UI, then depth, then hierarchy order.
  static void SortItems(std::vector<Item>& items);
  // Skips whatever lies wholly under the topmost opaque full-screen picture, keeping its art.
  void Cull(Frame& f);
  // The darkening each item gets from the black veils over it, and whether the topmost one fades.
  void DimVeils(Frame& f);
  // Records the drawing calls of the visible items (rasterising art first seen).
  void RecordOps(Frame& f);
  // While the screen is covered: makes the art of hidden UI sprites ahead, and on the art worker where
  // there is one (PrepareAside) that of the sprites under the cover too; else a few milliseconds' worth
  // of the hidden UI art in the frame (PrepareInFrame).
  void PrepareAhead(const Frame& f);
  void PrepareAside(const Frame& f);
  void PrepareInFrame();
  // A target without render targets: the whole frame straight onto it.
  void DrawWhole(const std::vector<Op>& ops);
  // The parts of the layer that changed since the last frame (`whole`: all of it); false when the frame
  // would look as the last one.
  bool FindDamage(const Frame& f, std::vector<SDL_Rect>& parts, bool& whole);
  // Draws the changed parts into the layer, then the layer (darkened by a fading veil) and what lies over
  // the veil onto the screen; keeps the frame's calls for the next comparison.
  void Composite(Frame& f, const std::vector<SDL_Rect>& parts, bool whole);

  // The markers of Highlights over everything drawn, on the screen.
  void DrawHighlights();
  // Issues `op`, clipped to its own clip and to `within` when given.
  void Emit(const Op& op, const SDL_Rect* within);
  // The texture the frame is kept in, at the output size; false when the target has no render targets.
  bool Retain();
  void Collect(GameObject* o, bool clipped, const Rect& clip, std::vector<Item>& out, int& order);
  // `s` is upright and reaches every edge of the design area (`extended`: or its opaque extension
  // colours reach the top and bottom edges for it).
  static bool OverWholeScreen(const Sprite& s, bool extended = false);
  // `w` is an opaque, upright, unclipped picture over the whole design area.
  bool CoversScreen(Widget& w, bool clipped);
  // The alpha of `w` when it is a black, upright, unclipped veil over the whole design area; else 0.
  float BlackVeil(Widget& w, bool clipped);
  // A UI picture of the loaded scenes at the pixel size it would be drawn at.
  struct Hidden {
    std::string name;
    int width = 0, height = 0;
  };
  // Up to `most` UI sprites of the loaded scenes, shown or not, whose art has no texture at the size it
  // would be drawn at (and is not left to its first sight), in hierarchy order.
  void HiddenArt(std::vector<Hidden>& out, size_t most) const;
  // Corners of `s` on screen and its size in output pixels; false when too small to draw or wholly
  // outside `view`.
  bool Placed(const Sprite& s, const Rect& view, Vec2 c[4], float& w, float& h) const;
  void DrawSprite(Sprite& s, float alpha);
  // On a tall screen, the strips from an upright sprite's top edge up to the screen's and from its
  // bottom edge down, in its extension colours.
  void Extend(const Sprite& s, const Vec2 c[4], float alpha);
  void DrawLabel(Label& l, float alpha);
  void DrawMissing(const Widget& w, const Vec2 corners[4], float alpha, const char* name);
  void Quad(SDL_Texture* tex, const Vec2 c[4], Color color);
  void Outline(const Vec2 c[4], float thickness, Color color);

  SDL_Renderer* target_;
  ArtLibrary& art_;
  FontLibrary& fonts_;
  float pixel_scale_ = 1;
  int logical_h_ = 0;                  // the design height the target's logical size is set to
  Rect view_;                          // what the item being drawn can reach: the screen, or its clip
  float dim_ = 1;                      // the darkening of the veils over the item being drawn
  const SDL_Rect* clip_ = nullptr;     // the clip of the item being drawn
  bool opaque_ = false;                // the picture being drawn has no see-through pixel
  std::vector<Op>* record_ = nullptr;  // where the ops of the item being drawn go
  // the kept frame: the ops drawn into the layer texture, the ops drawn over its copy on the screen,
  // and the darkening of that copy
  std::vector<Op> layer_ops_, over_ops_;
  float layer_dim_ = 1;
  float last_veil_ = -1;  // alpha of the topmost veil in the last frame (-1: none)
  SDL_Texture* layer_ = nullptr;
  int layer_w_ = 0, layer_h_ = 0;
  bool layer_valid_ = false, screen_valid_ = false, no_layer_ = false;
  long long art_destroyed_ = -1;
  uint64_t highlights_drawn_ = 0;  // the Highlights generation on the screen
  int font_generation_ = -1;
  std::vector<Scene*> scenes_;               // the loaded scenes of the previous frame
  int release_in_ = 0;                       // frames until art unused since the scenes changed is released
  bool prepared_ = false;                    // every hidden UI sprite of the loaded scenes has its art
  double raster_seconds_per_pixel_ = 40e-9;  // the rasteriser's pace as seen so far
  std::set<std::tuple<std::string, int, int>> left_to_sight_;  // too dear to make ahead in one frame
};

}  // namespace mw
