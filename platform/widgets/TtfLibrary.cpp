#include "platform/widgets/TtfLibrary.h"

#ifdef MW_LAZY_TTF
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/LazyLibrary.h"
#endif

namespace mw {

#ifndef MW_LAZY_TTF

void TtfLibrary::LoadInBackground() {}
bool TtfLibrary::Load() {
  return true;
}

#else

namespace {
// The functions of SDL_ttf FontLibrary uses, as loaded.
struct Ttf {
  int (*Init)();
  int (*WasInit)();
  TTF_Font* (*OpenFontIndex)(const char*, int, long);
  void (*CloseFont)(TTF_Font*);
  int (*FontAscent)(const TTF_Font*);
  int (*FontLineSkip)(const TTF_Font*);
  int (*GlyphIsProvided32)(TTF_Font*, Uint32);
  int (*GlyphMetrics32)(TTF_Font*, Uint32, int*, int*, int*, int*, int*);
  SDL_Surface* (*RenderGlyph32_Blended)(TTF_Font*, Uint32, SDL_Color);
};

Ttf g_ttf{};

void BindTtf(LazyLibrary& lib) {
  lib.Bind(g_ttf.Init, "TTF_Init");
  lib.Bind(g_ttf.WasInit, "TTF_WasInit");
  lib.Bind(g_ttf.OpenFontIndex, "TTF_OpenFontIndex");
  lib.Bind(g_ttf.CloseFont, "TTF_CloseFont");
  lib.Bind(g_ttf.FontAscent, "TTF_FontAscent");
  lib.Bind(g_ttf.FontLineSkip, "TTF_FontLineSkip");
  lib.Bind(g_ttf.GlyphIsProvided32, "TTF_GlyphIsProvided32");
  lib.Bind(g_ttf.GlyphMetrics32, "TTF_GlyphMetrics32");
  lib.Bind(g_ttf.RenderGlyph32_Blended, "TTF_RenderGlyph32_Blended");
}

LazyLibrary g_library("libSDL2_ttf-2.0.so.0", "fonts", BindTtf);

bool Loaded() {
  return g_library.Load();
}
}  // namespace

bool TtfLibrary::Load() {
  return g_library.Load();
}

void TtfLibrary::LoadInBackground() {
  g_library.LoadInBackground();
}

#endif

}  // namespace mw

#ifdef MW_LAZY_TTF
// SDL_ttf's functions as FontLibrary calls them, each loading SDL_ttf first. Without it SDL_ttf does
// not start, and the labels fall back as they do when no font can be opened.
extern "C" {
using mw::g_library;
using mw::g_ttf;
using mw::Loaded;

int TTF_Init() {
  if (!Loaded()) return SDL_SetError("SDL_ttf could not be loaded");
  return g_ttf.Init();
}
int TTF_WasInit() {
  // asking must not load it (fonts closed at exit): not loaded yet means not started
  return g_library.Ready() ? g_ttf.WasInit() : 0;
}
TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index) {
  if (!Loaded()) {
    SDL_SetError("SDL_ttf could not be loaded");
    return nullptr;
  }
  return g_ttf.OpenFontIndex(file, ptsize, index);
}
void TTF_CloseFont(TTF_Font* font) {
  if (Loaded()) g_ttf.CloseFont(font);
}
int TTF_FontAscent(const TTF_Font* font) {
  return Loaded() ? g_ttf.FontAscent(font) : 0;
}
int TTF_FontLineSkip(const TTF_Font* font) {
  return Loaded() ? g_ttf.FontLineSkip(font) : 0;
}
int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) {
  return Loaded() ? g_ttf.GlyphIsProvided32(font, ch) : 0;
}
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance) {
  if (!Loaded()) return SDL_SetError("SDL_ttf could not be loaded");
  return g_ttf.GlyphMetrics32(font, ch, minx, maxx, miny, maxy, advance);
}
SDL_Surface* TTF_RenderGlyph32_Blended(TTF_Font* font, Uint32 ch, SDL_Color fg) {
  if (!Loaded()) {
    SDL_SetError("SDL_ttf could not be loaded");
    return nullptr;
  }
  return g_ttf.RenderGlyph32_Blended(font, ch, fg);
}
}
#endif
