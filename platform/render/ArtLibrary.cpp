/*
 * Supplies renderers with textures of SVG pictures at the sizes they are drawn. Texture looks in
 * memory first, then takes the preparer's result, then the disk cache, and rasterises last; Adopt
 * turns the surface into a texture and records what it covers. Prepare and AdoptPrepared do the
 * same work in two steps, ahead of the first drawing. Textures are kept per renderer and name,
 * while existence, proportions and coverage are kept per name. Pictures of one colour get no
 * texture: callers ask Solid for the colour.
 */
#include "platform/render/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/ArtPreparer.h"
#include "platform/render/SvgFill.h"
#include "platform/render/SvgSize.h"

namespace mw {
namespace {
// Sizes kept per picture and renderer; a picture whose size animates would otherwise pile up.
constexpr size_t kSizesKept = 4;
constexpr int kMaxPixels = 4096;

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace

ArtLibrary::ArtLibrary(std::string folder) : folder_(std::move(folder)) {}

// A preparer that already exists must be told of the change; one made later gets the cache in
// Prepare.
void ArtLibrary::SetCacheFolder(const std::string& folder) {
  disk_cache_ = ArtCache(folder);
  if (preparer_) preparer_->SetCache(disk_cache_);
}

ArtLibrary::~ArtLibrary() {
  // Textures belong to their renderers, which may be gone by now; ForgetRenderer frees them in time.
  cache_.clear();
}

// Keeps names inside the art folder: absolute paths and any ".." part give an empty path.
// Subfolders are fine, so "ui/button" becomes ui/button.svg under the folder.
std::string ArtLibrary::PathOf(const std::string& name) const {
  if (name.empty()) return "";
  std::filesystem::path p(name);
  if (p.is_absolute()) return "";
  for (const auto& part : p)
    if (part == "..") return "";
  return (std::filesystem::path(folder_) / (name + ".svg")).string();
}

// Warns once per name, so a picture asked for in every frame does not flood the log. A later,
// different reason for the same name is not logged.
void ArtLibrary::ReportMissing(const std::string& name, const std::string& why) {
  if (missing_.insert(name).second) Log::Warning("missing art " + name + ": " + why);
}

// The answer is remembered, so a file added after the first question goes unnoticed. Texture and
// Adopt also set it to false on failure, which stops later calls from trying again.
bool ArtLibrary::Has(const std::string& name) {
  if (auto it = exists_.find(name); it != exists_.end()) return it->second;
  std::string path = PathOf(name);
  std::error_code ec;
  bool ok = !path.empty() && std::filesystem::is_regular_file(path, ec);
  // A file whose size or viewBox is absurd would be drawn as nothing: it is shown as missing instead.
  if (ok)
    if (std::optional<std::string> why = SvgSize::RefusalOfFile(path)) {
      ReportMissing(name, "refused " + path + ": " + *why);
      ok = false;
    }
  exists_[name] = ok;
  return ok;
}

// Null does not have to mean failure: solid art returns null as well. The library keeps ownership
// of the texture, which can be destroyed by a later Adopt, ReleaseUnused or ForgetRenderer.
SDL_Texture* ArtLibrary::Texture(SDL_Renderer* renderer, const std::string& name, int width, int height) {
  if (!renderer) return nullptr;
  if (!Has(name)) {
    std::string path = PathOf(name);
    ReportMissing(name, path.empty() ? "the name is not a file name" : "no file " + path);
    return nullptr;
  }
  // Clamped before the lookup, because Adopt files the texture under the clamped size.
  width = std::clamp(width, 1, kMaxPixels);
  height = std::clamp(height, 1, kMaxPixels);
  // Indexing creates an empty entry when there is none; ReleaseUnused sweeps up those that stay
  // empty.
  for (Sized& s : cache_[{renderer, name}])
    if (s.width == width && s.height == height) {
      s.used = frame_;
      return s.texture;
    }

  std::string path = PathOf(name);
  // one colour all over: drawn as a fill, no texture
  if (const Coverage* known = Known(name); known && known->solid) return nullptr;
  // A picture made ahead on the worker is taken as it is; one made at this size in an earlier run is
  // read back as it was made, with what it covers.
  auto [ask_w, ask_h] = AskSize(name, width, height);
  std::uint32_t note = 0;
  SDL_Surface* surface = nullptr;
  if (ArtPreparer::Done done; preparer_ && ask_w > 0 && preparer_->Take(name, ask_w, ask_h, done)) {
    surface = done.surface;
    note = done.note;
  }
  std::string text;
  // Set just for a picture rasterised here, so one read from the disk cache is not written back.
  bool store = false;
  std::uint64_t key = 0;
  if (!surface && ask_w > 0 && ReadFile(path, text)) {
    key = ArtCache::KeyOf(text);
    surface = disk_cache_.enabled() ? disk_cache_.Load(key, ask_w, ask_h, &note) : nullptr;
    if (!surface) {
      // The stream reads straight from text, which must stay unchanged until the stream is closed.
      SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
      surface = rw ? IMG_LoadSizedSVG_RW(rw, ask_w, ask_h) : nullptr;
      if (rw) SDL_RWclose(rw);
      store = surface && disk_cache_.enabled();
    }
  }
  // Also reached when AskSize found no usable proportions. Marking the name as absent keeps the
  // failure from repeating on each draw.
  if (!surface) {
    exists_[name] = false;
    ReportMissing(name, "cannot read " + path + ": " + IMG_GetError());
    return nullptr;
  }
  // Bit 1 of the note says that coverage was recorded; without it the pixels are scanned.
  Coverage coverage = (note & 1u) ? CoverageFromNote(note, surface) : CoverageOf(surface);
  // Must come before Adopt, which frees the surface.
  if (store) disk_cache_.Store(key, surface, NoteOf(coverage));
  return Adopt(renderer, name, width, height, surface, coverage);
}

// Takes ownership of the surface and frees it on every path. The width and height are the drawn
// size used as the lookup key, which may differ from the surface's own size.
SDL_Texture* ArtLibrary::Adopt(SDL_Renderer* renderer, const std::string& name, int width, int height,
                               SDL_Surface* surface, const Coverage& coverage) {
  coverage_[name] = coverage;
  if (coverage.solid) {  // drawn as a fill: no texture to keep
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!tex) {
    exists_[name] = false;
    ReportMissing(name, std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  auto& sizes = cache_[{renderer, name}];
  // Drops the size added first, not the one unused for longest: adding a fifth size destroys the
  // first of the four held.
  if (sizes.size() >= kSizesKept) {
    SDL_DestroyTexture(sizes.front().texture);
    ++destroyed_[renderer];
    sizes.erase(sizes.begin());
  }
  sizes.push_back({width, height, tex, frame_});
  return tex;
}

// False means nothing was queued: no preparer is available, the art is missing or unreadable, or
// it is a solid fill that needs no texture.
bool ArtLibrary::Prepare(const std::string& name, int width, int height) {
  float rgba[4];
  if (!ArtPreparer::available() || !Has(name) || Solid(name, rgba)) return false;
  width = std::clamp(width, 1, kMaxPixels);
  height = std::clamp(height, 1, kMaxPixels);
  auto [ask_w, ask_h] = AskSize(name, width, height);
  std::string text;
  if (ask_w <= 0 || !ReadFile(PathOf(name), text)) return false;
  if (!preparer_) {
    preparer_ = std::make_unique<ArtPreparer>();
    preparer_->SetCache(disk_cache_);
  }
  preparer_->Queue(name, std::move(text), ask_w, ask_h);
  // The worker knows the picture by its asked size, but Texture looks it up by the drawn size.
  // This entry lets AdoptPrepared translate back.
  drawn_size_[{name, ask_w, ask_h}] = {width, height};
  return true;
}

bool ArtLibrary::Preparing(const std::string& name, int width, int height) {
  if (!preparer_) return false;
  auto [ask_w, ask_h] = AskSize(name, std::clamp(width, 1, kMaxPixels), std::clamp(height, 1, kMaxPixels));
  return ask_w > 0 && preparer_->Has(name, ask_w, ask_h);
}

void ArtLibrary::WaitForPrepared() {
  if (preparer_) preparer_->Drain();
}

// Time is checked before each picture, so the last one may run past the limit, and a limit of zero
// adopts nothing. The count includes solid pictures, which leave no texture.
int ArtLibrary::AdoptPrepared(SDL_Renderer* renderer, double seconds) {
  if (!preparer_ || !renderer) return 0;
  const Uint64 until =
      SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * SDL_GetPerformanceFrequency());
  int n = 0;
  ArtPreparer::Done done;
  while (SDL_GetPerformanceCounter() < until && preparer_->TakeFinished(done)) {
    auto size = drawn_size_.find({done.name, done.width, done.height});
    auto [w, h] = size != drawn_size_.end() ? size->second : std::pair<int, int>{done.width, done.height};
    if (size != drawn_size_.end()) drawn_size_.erase(size);
    // A second texture of the same size would only take up a slot in Adopt's short list.
    if (HasTexture(renderer, done.name, w, h)) {  // made meanwhile at first sight
      SDL_FreeSurface(done.surface);
      continue;
    }
    Coverage coverage =
        (done.note & 1u) ? CoverageFromNote(done.note, done.surface) : CoverageOf(done.surface);
    Adopt(renderer, done.name, w, h, done.surface, coverage);
    ++n;
  }
  return n;
}

// Gives {0, 0} when the proportions cannot be learned. That result is remembered too, so a bad
// file is not opened again for them.
std::pair<int, int> ArtLibrary::AskSize(const std::string& name, int width, int height) {
  // The loader keeps the picture's proportions; ask for a size that covers both axes, so a sprite
  // stretched to other proportions is still drawn from enough pixels.
  const std::string path = PathOf(name);
  auto natural = natural_.find(name);
  if (natural == natural_.end()) {
    // The file's own width/height (or viewBox) gives the proportions; only a file that does not say
    // is rasterised at its own size to learn them.
    std::pair<int, int> own{0, 0};
    if (auto size = SvgSize::FromFile(path)) {
      // Rounded but kept at 1 or more, so a tiny size such as 0.3 is not mistaken for the 0 that
      // means unknown.
      own = {std::max(1, static_cast<int>(std::lround(size->first))),
             std::max(1, static_cast<int>(std::lround(size->second)))};
    } else if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, 0)) {
        own = {s->w, s->h};
        SDL_FreeSurface(s);
      }
      SDL_RWclose(rw);
    }
    natural = natural_.emplace(name, own).first;
  }
  if (natural->second.first <= 0 || natural->second.second <= 0) return {0, 0};
  float nw = static_cast<float>(natural->second.first), nh = static_cast<float>(natural->second.second);
  // The larger factor covers both axes. A 100 x 50 picture drawn at 200 x 200 has factors 2 and 4,
  // so it is asked for at 400 x 200.
  float k = std::max(width / nw, height / nh);
  return {std::clamp(static_cast<int>(std::ceil(nw * k)), 1, kMaxPixels),
          std::clamp(static_cast<int>(std::ceil(nh * k)), 1, kMaxPixels)};
}

// Reads and hashes the whole SVG on each call, as the cache key comes from its text.
bool ArtLibrary::OnDisk(const std::string& name, int width, int height) {
  if (!disk_cache_.enabled() || !Has(name)) return false;
  auto [w, h] = AskSize(name, std::clamp(width, 1, kMaxPixels), std::clamp(height, 1, kMaxPixels));
  std::string text;
  return w > 0 && ReadFile(PathOf(name), text) && disk_cache_.Holds(ArtCache::KeyOf(text), w, h);
}

// Bit 1 marks the note as filled in, 2 means opaque and 4 solid. An opaque solid picture gives 7,
// and one that is neither gives 1, distinct from the 0 of an entry without a note.
std::uint32_t ArtLibrary::NoteOf(const Coverage& c) {
  return 1u | (c.opaque ? 2u : 0u) | (c.solid ? 4u : 0u);
}

ArtLibrary::Coverage ArtLibrary::CoverageFromNote(std::uint32_t note, SDL_Surface* s) {
  if (!(note & 1u)) return CoverageOf(s);  // an entry that does not say
  Coverage c;
  c.opaque = note & 2u;
  c.solid = note & 4u;
  // The note has no room for the colour, but in a solid picture the first pixel speaks for all.
  if (c.solid && s->w > 0 && s->h > 0)
    SDL_GetRGBA(*static_cast<const Uint32*>(s->pixels), s->format, &c.colour[0], &c.colour[1], &c.colour[2],
                &c.colour[3]);
  return c;
}

// Scans the pixels until both properties are disproved. A surface that is not 32-bit, is empty or
// cannot be locked returns a Coverage as default-constructed.
ArtLibrary::Coverage ArtLibrary::CoverageOf(SDL_Surface* s) {
  Coverage c;
  if (s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return c;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return c;
  const Uint32 mask = s->format->Amask;
  const Uint32 first = *static_cast<const Uint32*>(s->pixels);
  c.opaque = c.solid = true;
  for (int y = 0; y < s->h && (c.opaque || c.solid); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      // A pixel is opaque when all its alpha bits are set, so alpha 254 of 255 already counts as
      // see-through.
      if ((row[x] & mask) != mask) c.opaque = false;
      if (row[x] != first) c.solid = false;
    }
  }
  // Describes the first pixel alone, so the colour stands for the picture only when solid is true.
  SDL_GetRGBA(first, s->format, &c.colour[0], &c.colour[1], &c.colour[2], &c.colour[3]);
  if (mask == 0) c.opaque = true;
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return c;
}

// Stamps all sizes held for the picture, so ReleaseUnused spares them even if Texture was not
// called. It uses find so that no empty entry is made.
void ArtLibrary::KeepInUse(SDL_Renderer* renderer, const std::string& name) {
  if (auto it = cache_.find({renderer, name}); it != cache_.end())
    for (Sized& s : it->second) s.used = frame_;
}

void ArtLibrary::ReleaseUnused(SDL_Renderer* renderer, int frames) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    auto& sizes = it->second;
    if (it->first.first == renderer) {
      for (auto s = sizes.begin(); s != sizes.end();) {
        // At frame 100 with frames 30, a texture last used at 71 stays and one last used at 70
        // goes. With frames 0, even those used in the current frame go.
        if (s->used > frame_ - frames) {
          ++s;
          continue;
        }
        SDL_DestroyTexture(s->texture);
        ++destroyed_[renderer];
        s = sizes.erase(s);
      }
    }
    it = sizes.empty() ? cache_.erase(it) : std::next(it);
  }
}

// Null means not known yet. The file is examined for a plain fill once per name; after that the
// answer stays null until Adopt records the coverage.
const ArtLibrary::Coverage* ArtLibrary::Known(const std::string& name) {
  auto it = coverage_.find(name);
  if (it != coverage_.end()) return &it->second;
  // a file that is one plain rectangle says so itself, before anything is rasterised (a fade in the
  // very first frame covers what lies under it)
  if (!fill_read_.insert(name).second || !Has(name)) return nullptr;
  std::optional<SvgFill::Rgba> fill = SvgFill::FromFile(PathOf(name));
  if (!fill) return nullptr;
  Coverage c{(*fill)[3] == 255, true, {}};
  std::copy(fill->begin(), fill->end(), c.colour);
  return &coverage_.emplace(name, c).first->second;
}

// Unknown coverage counts as not opaque, so what lies beneath is still drawn.
bool ArtLibrary::Opaque(const std::string& name) {
  const Coverage* c = Known(name);
  return c && c->opaque;
}

// Leaves rgba untouched when it returns false. Channels are scaled to 0 to 1, so 255 becomes 1.
bool ArtLibrary::Solid(const std::string& name, float rgba[4]) {
  const Coverage* c = Known(name);
  if (!c || !c->solid) return false;
  for (int i = 0; i < 4; ++i) rgba[i] = c->colour[i] / 255.0f;
  return true;
}

// Unlike Texture, this neither makes the picture nor marks it as used.
bool ArtLibrary::HasTexture(SDL_Renderer* renderer, const std::string& name, int width, int height) const {
  auto it = cache_.find({renderer, name});
  if (it == cache_.end()) return false;
  width = std::clamp(width, 1, kMaxPixels);
  height = std::clamp(height, 1, kMaxPixels);
  for (const Sized& s : it->second)
    if (s.width == width && s.height == height) return true;
  return false;
}

size_t ArtLibrary::TextureCount(SDL_Renderer* renderer) const {
  size_t n = 0;
  for (const auto& [key, sizes] : cache_)
    if (key.first == renderer) n += sizes.size();
  return n;
}

long long ArtLibrary::Destroyed(SDL_Renderer* renderer) const {
  auto it = destroyed_.find(renderer);
  return it == destroyed_.end() ? 0 : it->second;
}

// Call this while the renderer still exists: SDL frees a renderer's textures along with it, and
// the pointers held here would then dangle. The renderer's destroyed count is dropped as well,
// while what is known by name stays for other renderers.
void ArtLibrary::ForgetRenderer(SDL_Renderer* renderer) {
  destroyed_.erase(renderer);
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->first.first == renderer) {
      for (const Sized& s : it->second) {
        SDL_DestroyTexture(s.texture);
      }
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace mw
