#pragma once
// The fonts labels are drawn with, from a packaged list (data/fonts/fonts.yaml): for each character the
// first font of the list that has a glyph for it. Metrics serve the layout (headless runs too); glyphs
// are rendered white once per (font, pixel size, character) and renderer, and tinted when drawn.
// Without any usable font the layout still works on estimated metrics and nothing is drawn.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace mw {

class FontLibrary {
 public:
  struct Glyph {
    SDL_Texture* texture = nullptr;  // owned by the library; null for a blank or missing glyph
    int width = 0, height = 0;       // pixels
    int top = 0;                     // pixels from the top of the line to the top of the bitmap
  };

  FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  // The library labels and the renderer use; loads <data folder>/fonts/fonts.yaml (DataFolder) on first use
  // unless Load was called before.
  static FontLibrary& Shared();

  // Reads a font list (paths relative to the list's folder, or absolute; for each font the first file
  // that exists). Replaces what was loaded. False, with a log line, when the list cannot be read or no
  // font opens; the estimated metrics are used then.
  bool Load(const std::string& list_path);
  // At least one font is usable.
  bool usable() const { return !fonts_.empty(); }
  // Names of the usable fonts, in the order they are tried.
  std::vector<std::string> FontNames() const;
  // The list the last Load read ("" before any).
  const std::string& list() const { return list_; }
  // Changes whenever Load runs, so laid-out text knows to lay out again.
  int generation() const { return generation_; }

  // The largest glyph bitmap drawn, in pixels.
  static constexpr int kMaxGlyphPixels = 256;
  // The pixel size a `size` font's glyphs are rasterised at where one of its pixels covers
  // `screen_pixels` pixels of the screen: rounded, 1 .. kMaxGlyphPixels. Layout and drawing agree on it.
  static int RasterSize(int size, float screen_pixels);

  // Horizontal advance of a character at `size` pixels.
  float Advance(char32_t cp, int size);
  // Distance between the tops of two lines at `size` pixels.
  float LineHeight(int size);
  // Index of the font that draws `cp`: the first that has it, else 0.
  int FontFor(char32_t cp);

  // The white bitmap of `cp` at `pixel_size` for `renderer`, made on first use.
  Glyph GlyphFor(SDL_Renderer* renderer, char32_t cp, int pixel_size);
  // Destroys every texture made for `renderer` (call before destroying it).
  void ForgetRenderer(SDL_Renderer* renderer);

 private:
  struct Face {
    std::string name, path;
    int index = 0;
    bool unusable = false;  // its file would not open
  };
  TTF_Font* Open(int font, int size);
  void Close();

  std::vector<Face> fonts_;
  std::map<std::pair<int, int>, TTF_Font*> open_;  // (font, size)
  std::unordered_map<char32_t, int> font_for_;
  std::map<std::pair<char32_t, int>, float> advance_;  // (character, size)
  std::map<std::tuple<SDL_Renderer*, char32_t, int>, Glyph> glyphs_;
  int generation_ = 0;
  bool tried_default_ = false;
  std::string list_;
};

}  // namespace mw
