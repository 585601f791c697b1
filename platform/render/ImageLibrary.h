#pragma once
// SDL_image brings the TIFF, WebP and JPEG readers and their compressors, which the dynamic loader would
// map and relocate before main, while a start with its art cached reads no picture through it. In
// desktop builds (MW_LAZY_IMAGE) the program does not link it: the SDL_image functions the art library,
// its worker and the screenshots call are defined here and load it on their first call. Builds that link
// SDL_image (the web, MW_LAZY_IMAGE off) load nothing here.
namespace mw {

class ImageLibrary {
 public:
  // Starts loading SDL_image on a worker thread (once; nothing when it is linked).
  static void LoadInBackground();
  // Loads SDL_image now if not yet done (waiting for a load under way); false when it cannot be loaded.
  static bool Load();
};

}  // namespace mw
