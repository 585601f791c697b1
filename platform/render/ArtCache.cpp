/*
 * Keeps rasterised pictures as files holding a fixed header and run-length tokens. KeyOf hashes
 * the SVG text, and PathOf joins that key and the pixel size into a file name. Store packs the
 * rows, encodes them and writes the file; Load checks the header against the request before
 * decoding into a new surface. An empty folder turns Load, Holds and Store off.
 */
#include "platform/render/ArtCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace mw {
namespace {
constexpr char kMagic[8] = {'M', 'W', 'A', 'R', 'T', 2, 0, 0};
// The low 31 bits hold the count, which is why Encode stops runs and literals at 0x7fffffff.
constexpr std::uint32_t kRun = 0x80000000u;  // a token with this bit: a run of one pixel, else literals
constexpr int kMaxSide = 8192;

// Written and read as raw bytes, so a change to the fields or their order changes the file layout
// and needs a different kMagic to keep old entries from matching.
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint32_t width, height, format, note;
};

// unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Tokens: kRun | n followed by one pixel (n copies), or n followed by n pixels.
void Encode(const std::uint32_t* px, size_t n, std::vector<std::uint32_t>& out) {
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && px[i + run] == px[i] && run < 0x7fffffff) ++run;
    // Pixels A A A A B C become kRun|4, A, 2, B, C. A run of two would save nothing over literals,
    // as it also takes two words.
    if (run >= 3) {
      out.push_back(kRun | static_cast<std::uint32_t>(run));
      out.push_back(px[i]);
      i += run;
      continue;
    }
    // No run of three starts here, so the loop takes at least one pixel and a zero count, which
    // Decode rejects, is not written.
    size_t start = i;  // literals until a run of three starts
    while (i < n && i - start < 0x7fffffff && !(i + 2 < n && px[i] == px[i + 1] && px[i] == px[i + 2])) ++i;
    out.push_back(static_cast<std::uint32_t>(i - start));
    out.insert(out.end(), px + start, px + i);
  }
}

// False when the tokens do not make exactly `n` pixels.
bool Decode(const std::uint32_t* in, size_t words, std::uint32_t* px, size_t n) {
  size_t at = 0, i = 0;
  while (at < words) {
    std::uint32_t t = in[at++];
    size_t count = t & ~kRun;
    // i never exceeds n, so the subtraction cannot wrap; comparing this way keeps a damaged count
    // from writing past the surface.
    if (count == 0 || count > n - i) return false;
    if (t & kRun) {
      if (at >= words) return false;
      std::fill_n(px + i, count, in[at++]);
    } else {
      if (count > words - at) return false;
      std::memcpy(px + i, in + at, count * sizeof(std::uint32_t));
      at += count;
    }
    i += count;
  }
  // Tokens that end early fail here, even though each was valid.
  return i == n;
}
}  // namespace

ArtCache::ArtCache(std::string folder) : folder_(std::move(folder)) {}

std::string ArtCache::DefaultFolder() {
  // A variable that is set but empty counts as unset and falls through to the next choice; "off"
  // gives the empty folder that disables the cache.
  if (const char* set = std::getenv("MORWICK_ART_CACHE"); set && *set)
    return std::string(set) == "off" ? "" : set;
  // A relative path is ignored, so the cache does not depend on the working directory.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/morwick/art";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::string(home) + "/.cache/morwick/art";
  return "";
}

std::uint64_t ArtCache::KeyOf(std::string_view svg_text) {
  // FNV-1a over the rasteriser's version and the text: a new SDL_image may draw differently
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ull;
  };
#ifdef MW_LAZY_IMAGE
  // the version built against: asking the library would load it, which a start with its art cached
  // does not need (a new SDL_image comes with a new build of the game)
  SDL_version linked;
  SDL_IMAGE_VERSION(&linked);
  const SDL_version* v = &linked;
#else
  const SDL_version* v = IMG_Linked_Version();
#endif
  for (unsigned char c : {v->major, v->minor, v->patch}) mix(c);
  for (char c : svg_text) mix(static_cast<unsigned char>(c));
  return h;
}

std::string ArtCache::PathOf(std::uint64_t key, int width, int height) const {
  char name[64];
  // The key is padded to 16 hex digits: key 0x1f at 64 x 32 gives /000000000000001f-64x32.art.
  std::snprintf(name, sizeof name, "/%016llx-%dx%d.art", static_cast<unsigned long long>(key), width, height);
  return folder_ + name;
}

SDL_Surface* ArtCache::Load(std::uint64_t key, int width, int height, std::uint32_t* note) const {
  if (!enabled() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  File f(std::fopen(PathOf(key, width, height).c_str(), "rb"));
  if (!f) return nullptr;
  Header h{};
  // The key and size are compared again although the name carries them, so a renamed or foreign
  // file is refused before its body is read.
  if (std::fread(&h, sizeof h, 1, f.get()) != 1 || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
      h.key != key || h.width != static_cast<std::uint32_t>(width) ||
      h.height != static_cast<std::uint32_t>(height) || SDL_BITSPERPIXEL(h.format) != 32)
    return nullptr;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return nullptr;
  long end = std::ftell(f.get());
  long body = end - static_cast<long>(sizeof h);
  // The body must be whole 32-bit words. The header takes 40 bytes, so a 60-byte file leaves 20
  // bytes, or 5 words.
  if (body <= 0 || body % 4 != 0 || std::fseek(f.get(), sizeof h, SEEK_SET) != 0) return nullptr;
  std::vector<std::uint32_t> words(static_cast<size_t>(body) / 4);
  if (std::fread(words.data(), 4, words.size(), f.get()) != words.size()) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, h.format);
  if (!s) return nullptr;
  // the surface's rows are packed (pitch = 4 * width) for 32-bit pixels
  if (s->pitch != width * 4 ||
      !Decode(words.data(), words.size(), static_cast<std::uint32_t*>(s->pixels), size_t(width) * height)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  // Written on success alone; after a miss the caller's note keeps its value.
  if (note) *note = h.note;
  return s;
}

bool ArtCache::Holds(std::uint64_t key, int width, int height) const {
  std::error_code ec;
  return enabled() && std::filesystem::is_regular_file(PathOf(key, width, height), ec);
}

bool ArtCache::Store(std::uint64_t key, SDL_Surface* s, std::uint32_t note) const {
  if (!enabled() || !s || s->format->BitsPerPixel != 32 || s->w <= 0 || s->h <= 0) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  std::vector<std::uint32_t> packed;
  packed.reserve(size_t(s->w) * s->h);
  // Copies row by row because the pitch may include padding, which must not enter the token
  // stream: Load expects exactly width * height pixels.
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    packed.insert(packed.end(), row, row + s->w);
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.width = static_cast<std::uint32_t>(s->w);
  h.height = static_cast<std::uint32_t>(s->h);
  h.format = s->format->format;
  h.note = note;
  // The pixels are in packed by now, so the surface need not stay locked during encoding and file
  // writing.
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  std::vector<std::uint32_t> body;
  Encode(packed.data(), packed.size(), body);

  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // written aside and renamed into place, so a reader never sees half an entry
  const std::string path = PathOf(key, s->w, s->h);
  // The process id keeps two running games from writing to the same temporary file.
  const std::string part = path + "." + std::to_string(::getpid()) + ".part";
  bool ok = false;
  if (File f{std::fopen(part.c_str(), "wb")}) {
    ok = std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
         std::fwrite(body.data(), 4, body.size(), f.get()) == body.size();
    // Flushing brings out errors still held in the buffer before the result is judged. The file is
    // closed at the end of this block, ahead of the rename.
    ok = std::fflush(f.get()) == 0 && ok;
  }
  if (ok) std::filesystem::rename(part, path, ec);
  if (!ok || ec) std::filesystem::remove(part, ec);
  return ok && !ec;
}

}  // namespace mw
