#include "platform/render/ImageLibrary.h"

#ifdef MW_LAZY_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Log.h"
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
bool g_loaded = false;
std::once_flag g_once;

void LoadOnce() {
  // lazy binding: only what is called gets bound
  void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) {
    Log::Warning(std::string("art: cannot load SDL_image (") + dlerror() + ")");
    return;
  }
  bool all = true;
  auto bind = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(dlsym(lib, name));
    all = all && fn;
  };
  bind(g_img.Linked_Version, "IMG_Linked_Version");
  bind(g_img.Load, "IMG_Load");
  bind(g_img.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW");
  bind(g_img.SavePNG, "IMG_SavePNG");
  if (!all) Log::Warning("art: the SDL_image found lacks functions the game needs");
  g_loaded = all;
}

bool Loaded() {
  return ImageLibrary::Load();
}
}  // namespace

bool ImageLibrary::Load() {
  std::call_once(g_once, LoadOnce);
  return g_loaded;
}

void ImageLibrary::LoadInBackground() {
  static std::once_flag started;
  std::call_once(started, [] { std::thread([] { ImageLibrary::Load(); }).detach(); });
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
