#pragma once
// Sprite art: the picture named N is the SVG file <folder>/N.svg, rasterised at the pixel size it is
// drawn at (so it stays sharp on any screen) and kept per renderer and size. A name without a file is
// reported once in the log as missing; the renderer draws a labelled box for it.
#include <map>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace mw {

class ArtLibrary {
 public:
  // Art comes from `folder` (data/art in the game, a test folder in tests).
  explicit ArtLibrary(std::string folder);
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;
  ~ArtLibrary();

  const std::string& folder() const { return folder_; }
  // The file a sprite name refers to; "" for a name that would leave the folder.
  std::string PathOf(const std::string& name) const;
  // The art file exists (and can be used).
  bool Has(const std::string& name);
  // The picture rasterised at width x height pixels for `renderer`; null when the art is missing or
  // unreadable (logged once per name).
  SDL_Texture* Texture(SDL_Renderer* renderer, const std::string& name, int width, int height);
  // Destroys every texture made for `renderer` (call before destroying it).
  void ForgetRenderer(SDL_Renderer* renderer);
  // Names reported missing or unreadable so far.
  const std::set<std::string>& missing() const { return missing_; }

 private:
  struct Sized {
    int width, height;
    SDL_Texture* texture;
  };
  void ReportMissing(const std::string& name, const std::string& why);

  std::string folder_;
  std::map<std::string, bool> exists_;
  std::map<std::string, std::pair<int, int>> natural_;  // the picture's own size in pixels
  std::map<std::pair<SDL_Renderer*, std::string>, std::vector<Sized>> cache_;
  std::set<std::string> missing_;
};

}  // namespace mw
