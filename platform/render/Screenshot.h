#pragma once
// Renders the current frame offscreen, on a software renderer over an RGBA surface of the screen's size
// (the design size, 1280 x 1920, unless a play script set another), and writes it as a PNG. Needs no window
// and no video driver (headless runs, tests).
#include <string>

namespace mw {

class ArtLibrary;

class Screenshot {
 public:
  // Draws every live scene (art from `art`) and saves the picture to `png_path`. False when the
  // surface, the renderer or the file cannot be made; `error` then says why.
  static bool Save(const std::string& png_path, ArtLibrary& art, std::string* error = nullptr);
};

}  // namespace mw
