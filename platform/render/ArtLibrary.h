#pragma once
// Sprite art: the picture named N is the SVG file <folder>/N.svg, rasterised at the pixel size it is
// drawn at (so it stays sharp on any screen) and kept per renderer and size. A name without a file is
// reported once in the log as missing; the renderer draws a labelled box for it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/ArtCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace mw {

class ArtPreparer;

class ArtLibrary {
 public:
  // Art comes from `folder` (data/art in the game, a test folder in tests).
  explicit ArtLibrary(std::string folder);
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;
  ~ArtLibrary();

  const std::string& folder() const { return folder_; }
  // Pictures rasterised from now on are kept in, and read back from, the cache in `folder` ("": none,
  // the default).
  void SetCacheFolder(const std::string& folder);
  // The file a sprite name refers to; "" for a name that would leave the folder.
  std::string PathOf(const std::string& name) const;
  // The art file exists (and can be used).
  bool Has(const std::string& name);
  // The picture rasterised at width x height pixels for `renderer`; null when the art is missing or
  // unreadable (logged once per name), and null for a picture of one colour (see Solid: it is drawn
  // as a fill, and no texture is kept for it).
  SDL_Texture* Texture(SDL_Renderer* renderer, const std::string& name, int width, int height);
  // Queues the picture at width x height pixels to be rasterised on a worker (see ArtPreparer); false
  // when there is no worker, no such art or the picture is one colour. AdoptPrepared makes the texture.
  bool Prepare(const std::string& name, int width, int height);
  // The picture at width x height is queued or under way on the worker.
  bool Preparing(const std::string& name, int width, int height);
  // Waits until the worker has finished every queued picture (tests).
  void WaitForPrepared();
  // Makes textures for `renderer` of the pictures the worker has finished, for about `seconds` at most
  // (the rest wait for the next call); how many.
  int AdoptPrepared(SDL_Renderer* renderer, double seconds);
  // The picture at width x height pixels would be read from the disk cache, not rasterised.
  bool OnDisk(const std::string& name, int width, int height);
  // A texture of the picture at width x height pixels is kept for `renderer` (none is made).
  bool HasTexture(SDL_Renderer* renderer, const std::string& name, int width, int height) const;
  // Destroys every texture made for `renderer` (call before destroying it).
  void ForgetRenderer(SDL_Renderer* renderer);
  // Starts the next frame: textures handed out from now on count as used in it.
  void BeginFrame() { ++frame_; }
  // Counts the textures of `name` kept for `renderer` as used in this frame: art hidden for the moment
  // (under an opaque picture), not gone, that should not be released and rasterised again.
  void KeepInUse(SDL_Renderer* renderer, const std::string& name);
  // Destroys the textures of `renderer` that were not handed out in the last `frames` frames (the art
  // of scenes that are gone); they are rasterised again if asked for.
  void ReleaseUnused(SDL_Renderer* renderer, int frames);
  // The picture has no see-through pixel, as last rasterised or as its file says when it is one plain
  // rectangle (false while neither is known).
  bool Opaque(const std::string& name);
  // The picture, as last rasterised, is one colour all over (a veil, a fade): true with that colour
  // (0..1 a channel) in `rgba`, so it can be drawn as a filled rectangle; known from a plain rectangle's
  // file before anything is rasterised, else from the picture as rasterised (false until then).
  bool Solid(const std::string& name, float rgba[4]);
  // How many textures of `renderer` have been destroyed so far (a new texture may take the place of an
  // old one).
  long long Destroyed(SDL_Renderer* renderer) const;
  // How many textures are kept for `renderer`.
  size_t TextureCount(SDL_Renderer* renderer) const;
  // Names reported missing or unreadable so far.
  const std::set<std::string>& missing() const { return missing_; }

 private:
  struct Sized {
    int width, height;
    SDL_Texture* texture;
    long long used;  // the frame it was last handed out in
  };
  void ReportMissing(const std::string& name, const std::string& why);
  // The size to rasterise at for a sprite drawn at width x height: the picture's own proportions,
  // covering both; 0 x 0 when the picture's size cannot be learnt.
  std::pair<int, int> AskSize(const std::string& name, int width, int height);

  std::string folder_;
  ArtCache disk_cache_;
  std::unique_ptr<ArtPreparer> preparer_;                                        // made at the first Prepare
  std::map<std::tuple<std::string, int, int>, std::pair<int, int>> drawn_size_;  // of queued pictures
  std::map<std::string, bool> exists_;
  std::map<std::string, std::pair<int, int>> natural_;  // the picture's own size in pixels
  struct Coverage {
    bool opaque = false;        // no see-through pixel
    bool solid = false;         // one colour all over, `colour`
    unsigned char colour[4]{};  // r, g, b, a
  };
  // Reads a rasterised picture: every pixel opaque, and every pixel the same colour.
  static Coverage CoverageOf(SDL_Surface* s);
  // What a picture covers, as noted beside it in the disk cache (so it is not read pixel by pixel again).
  static std::uint32_t NoteOf(const Coverage& c);
  static Coverage CoverageFromNote(std::uint32_t note, SDL_Surface* s);
  // What the picture covers, as last rasterised or as its file says when it is one plain rectangle;
  // null when not known yet.
  const Coverage* Known(const std::string& name);
  // Keeps `surface` (taken over) as the texture of `name` drawn at width x height.
  SDL_Texture* Adopt(SDL_Renderer* renderer, const std::string& name, int width, int height,
                     SDL_Surface* surface, const Coverage& coverage);

  std::map<std::string, Coverage> coverage_;  // of each picture, as last rasterised
  std::set<std::string> fill_read_;           // names whose file was read for a plain fill
  std::map<std::pair<SDL_Renderer*, std::string>, std::vector<Sized>> cache_;
  std::set<std::string> missing_;
  long long frame_ = 0;
  std::map<SDL_Renderer*, long long> destroyed_;
};

}  // namespace mw
