#include "platform/render/ImageLibrary.h"

#ifdef MW_LAZY_IMAGE
#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/LazyLibrary.h"
#endif

namespace mw {

#ifndef MW_LAZY_IMAGE

void ImageLibrary::LoadInBackground() {}
bool ImageLibrary::Load() {
  return true;
}

#else

namespace {
// The functions of SDL_image the game uses, as loaded.
struct Image {
  const SDL_version* (*Linked_Version)();
  SDL_Surface* (*Load)(const char*);
  SDL_Surface* (*LoadSizedSVG_RW)(SDL_RWops*, int, int);
  int (*SavePNG)(SDL_Surface*, const char*);
};

Image g_img{};

void BindImage(LazyLibrary& lib) {
  lib.Bind(g_img.Linked_Version, "IMG_Linked_Version");
  lib.Bind(g_img.Load, "IMG_Load");
  lib.Bind(g_img.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
  lib.Bind(g_img.SavePNG, "IMG_SavePNG");
}

LazyLibrary g_library("libSDL2_image-2.0.so.0", "art", BindImage);

bool Loaded() {
  return g_library.Load();
}
}  // namespace

bool ImageLibrary::Load() {
  return g_library.Load();
}

void ImageLibrary::LoadInBackground() {
  g_library.LoadInBackground();
}

#endif

}  // namespace mw

#ifdef MW_LAZY_IMAGE
// SDL_image's functions as the game calls them, each loading SDL_image first. Without it no picture is
// read or written, as with files SDL_image cannot read (the art is drawn as labelled boxes).
extern "C" {
using mw::g_img;
using mw::Loaded;

const SDL_version* IMG_Linked_Version() {
  // the version built against stands in when the library is missing
  static const SDL_version built = [] {
    SDL_version v;
    SDL_IMAGE_VERSION(&v);
    return v;
  }();
  return Loaded() ? g_img.Linked_Version() : &built;
}
SDL_Surface* IMG_Load(const char* file) {
  if (!Loaded()) {
    SDL_SetError("SDL_image could not be loaded");
    return nullptr;
  }
  return g_img.Load(file);
}
SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
  if (!Loaded()) {
    SDL_SetError("SDL_image could not be loaded");
    return nullptr;
  }
  return g_img.LoadSizedSVG_RW(src, width, height);
}
int IMG_SavePNG(SDL_Surface* surface, const char* file) {
  return Loaded() ? g_img.SavePNG(surface, file) : SDL_SetError("SDL_image could not be loaded");
}
}
#endif
