#pragma once
// SDL_ttf brings FreeType, HarfBuzz, GLib, Graphite, PCRE, libpng and Brotli, which the dynamic loader
// would map and relocate before main. In desktop builds (MW_LAZY_TTF) the program does not link it: the
// SDL_ttf functions FontLibrary calls are defined here and load it on their first call.
// LoadInBackground loads it on a worker while the window's first scene is read, so the first label
// usually finds it loaded. Builds that link SDL_ttf (the web, MW_LAZY_TTF off) load nothing here.
namespace mw {

class TtfLibrary {
 public:
  // Starts loading SDL_ttf on a worker thread (once; nothing when it is linked).
  static void LoadInBackground();
  // Loads SDL_ttf now if not yet done (waiting for a load under way); false when it cannot be loaded.
  static bool Load();
};

}  // namespace mw
