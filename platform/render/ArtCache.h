#pragma once
// Rasterised art kept on disk between runs: one file per picture and pixel size, named by a hash of the
// SVG's text (and of the rasteriser's version) and the size, so a changed file or another window scale
// simply misses. The pixels are stored exactly as the rasteriser made them (run-length coded: flat art
// is mostly runs), so a picture loaded from the cache is the one rasterising would give. A damaged or
// foreign entry is a miss and is written again; a folder that cannot be written only costs the saving.
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace mw {

class ArtCache {
 public:
  // Entries live in `folder` (made when the first one is stored); an empty folder keeps nothing.
  explicit ArtCache(std::string folder = "");

  // The folder the game uses: $MORWICK_ART_CACHE when set ("off" for none), else
  // $XDG_CACHE_HOME/morwick/art, else ~/.cache/morwick/art; "" when there is no such place.
  static std::string DefaultFolder();

  const std::string& folder() const { return folder_; }
  bool enabled() const { return !folder_.empty(); }

  // The key of an SVG document's text (stable across runs and builds of the same rasteriser).
  static std::uint64_t KeyOf(std::string_view svg_text);
  // The picture stored for `key` at exactly width x height pixels, and the note stored with it; null
  // when there is none (the caller owns the surface).
  SDL_Surface* Load(std::uint64_t key, int width, int height, std::uint32_t* note = nullptr) const;
  // An entry for `key` at width x height pixels exists (it may still prove unreadable).
  bool Holds(std::uint64_t key, int width, int height) const;
  // Stores `surface` (32-bit pixels) for `key` at its size with the caller's `note` (what the
  // picture covers, say), replacing an entry there; false when it could not be written.
  bool Store(std::uint64_t key, SDL_Surface* surface, std::uint32_t note = 0) const;

 private:
  std::string PathOf(std::uint64_t key, int width, int height) const;

  std::string folder_;
};

}  // namespace mw
