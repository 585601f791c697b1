// morwick-svgpng: rasterises one SVG picture into a square PNG of the given size with the same SVG
// reader the game draws its art with (the packaged icon is made this way at build time).
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  std::string svg, png;
  int size = 256;
  CLI::App app{"morwick-svgpng: an SVG picture as a PNG of SIZE x SIZE pixels"};
  app.add_option("svg", svg, "the SVG file")->required()->check(CLI::ExistingFile);
  app.add_option("png", png, "the PNG file to write")->required();
  app.add_option("--size", size, "width and height in pixels")->check(CLI::Range(1, 4096));
  CLI11_PARSE(app, argc, argv);

  SDL_RWops* in = SDL_RWFromFile(svg.c_str(), "rb");
  SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!picture) {
    std::cerr << "morwick-svgpng: cannot read " << svg << ": " << IMG_GetError() << "\n";
    return 2;
  }
  const bool square = picture->w == size && picture->h == size;
  const bool saved = square && IMG_SavePNG(picture, png.c_str()) == 0;
  if (!square)
    std::cerr << "morwick-svgpng: " << svg << " is not square (" << picture->w << " x " << picture->h
              << ")\n";
  else if (!saved)
    std::cerr << "morwick-svgpng: cannot write " << png << ": " << IMG_GetError() << "\n";
  SDL_FreeSurface(picture);
  return saved ? 0 : 2;
}
