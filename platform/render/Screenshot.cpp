/*
 * Draws one frame through a temporary software renderer into a memory surface, then encodes that
 * surface as a PNG.
 */
#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"

namespace mw {

bool Screenshot::Save(const std::string& png_path, ArtLibrary& art, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why + ": " + SDL_GetError();
    return false;
  };
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, Screen::Width(), Screen::Height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail("screenshot: cannot make a surface");
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
  if (!sw) {
    SDL_FreeSurface(surface);
    return fail("screenshot: cannot make a software renderer");
  }
  {
    // This block ends renderer's life before the SDL renderer it was built on is destroyed.
    Renderer renderer(sw, art);
    renderer.DrawFrame();
    // Flushes any draw commands SDL still has queued, so the surface holds the whole frame before
    // it is saved.
    SDL_RenderPresent(sw);
  }
  SDL_DestroyRenderer(sw);
  bool ok = IMG_SavePNG(surface, png_path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) return fail("screenshot: cannot write " + png_path);
  return true;
}

}  // namespace mw
