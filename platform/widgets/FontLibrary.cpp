/*
 * Finds, opens and caches fonts, and answers layout and drawing from those caches. Load fills the
 * font list; Advance and GlyphFor then ask FontFor which font has a character and Open for that
 * font at a size. Results stay cached under the font's index in the list, so Load empties every
 * cache before it reads a new list. Font 0 is special: it sets the line height and the baseline
 * the other fonts are lined up with.
 */
#include "platform/widgets/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/YamlReader.h"
#include "platform/widgets/TextLayout.h"

namespace mw {
namespace {
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

int ClampSize(int size) {
  return std::clamp(size, kMinSize, kMaxSize);
}
}  // namespace

FontLibrary::~FontLibrary() {
  // Textures are left to their renderers (ForgetRenderer): at exit a renderer may already be gone.
  glyphs_.clear();
  Close();
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary shared;
  // generation_ is 0 until the first Load, and tried_default_ stays set after a failure, so a
  // missing default list is not read again on every call.
  if (!shared.tried_default_ && shared.generation_ == 0) {
    shared.tried_default_ = true;
    shared.Load(DataFolder::Path() + "/fonts/fonts.yaml");
  }
  return shared;
}

void FontLibrary::Close() {
  // Once SDL_ttf has been shut down its fonts can no longer be closed, so the pointers are just
  // dropped.
  if (TTF_WasInit())
    for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
}

bool FontLibrary::Load(const std::string& list_path) {
  tried_default_ = true;
  list_ = list_path;
  // Raised before anything can fail: after a failed Load, labels must also lay out again, on the
  // estimated metrics.
  ++generation_;
  // The renderers of these textures must still exist here, which is why ForgetRenderer comes
  // before a renderer is destroyed. A Glyph handed out earlier must not be drawn after this.
  for (auto& [key, g] : glyphs_)
    if (g.texture) SDL_DestroyTexture(g.texture);
  glyphs_.clear();
  Close();
  fonts_.clear();
  font_for_.clear();
  advance_.clear();

  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("fonts: SDL_ttf cannot start: ") + TTF_GetError());
    return false;
  }
  YAML::Node root;
  try {
    root = YamlReader::LoadFile(list_path);
  } catch (const YAML::Exception& e) {
    Log::Error("fonts: cannot read " + list_path + ": " + e.what());
    return false;
  }
  namespace fs = std::filesystem;
  fs::path base = fs::path(list_path).parent_path();
  YAML::Node list = root["fonts"];
  if (!list || !list.IsSequence()) {
    Log::Error("fonts: " + list_path + " has no list 'fonts'");
    return false;
  }
  for (const YAML::Node& entry : list) {
    if (!entry.IsMap()) continue;
    std::string name = entry["name"] ? entry["name"].as<std::string>("") : "";
    int index = entry["face"] ? entry["face"].as<int>(0) : 0;
    std::string found;
    std::vector<std::string> files;
    if (entry["files"] && entry["files"].IsSequence())
      for (const YAML::Node& f : entry["files"]) files.push_back(f.as<std::string>(""));
    for (const std::string& f : files) {
      if (f.empty()) continue;
      fs::path p = fs::path(f).is_absolute() ? fs::path(f) : base / f;
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) {
        found = p.string();
        break;
      }
    }
    if (found.empty()) {
      Log::Warning("fonts: no file of font '" + name + "' is installed");
      continue;
    }
    // While the list is empty, an entry that will not open is taken out again and the next one
    // gets index 0. Font 0 has therefore opened at least once, which usable() and the line metrics
    // build on.
    fonts_.push_back({name, found, index});
    // the first usable font is opened now; the fallbacks (a CJK collection takes milliseconds to open)
    // only when a character asks for one
    if (fonts_.size() == 1 && !Open(0, 32)) fonts_.pop_back();
  }
  if (fonts_.empty()) {
    Log::Error("fonts: no usable font in " + list_path + "; text is measured by estimate and not drawn");
    return false;
  }
  return true;
}

std::vector<std::string> FontLibrary::FontNames() const {
  std::vector<std::string> out;
  for (const Face& f : fonts_) out.push_back(f.name);
  return out;
}

// Returns the cached font for this index and size, or opens it. The library keeps ownership, so
// callers must not close it. One failure marks the face unusable for sizes not yet open, which
// keeps the warning from repeating for every character.
TTF_Font* FontLibrary::Open(int font, int size) {
  if (font < 0 || font >= static_cast<int>(fonts_.size())) return nullptr;
  size = ClampSize(size);
  auto key = std::make_pair(font, size);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  Face& face = fonts_[font];
  if (face.unusable) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
  if (f) {
    open_[key] = f;
  } else {
    Log::Warning("fonts: cannot open " + face.path + ": " + TTF_GetError());
    face.unusable = true;
  }
  return f;
}

int FontLibrary::FontFor(char32_t cp) {
  if (auto it = font_for_.find(cp); it != font_for_.end()) return it->second;
  int chosen = 0;
  for (int i = 0; i < static_cast<int>(fonts_.size()); ++i) {
    // Size 32 serves just to ask whether the glyph exists. This is also where fallback fonts are
    // first opened, when the fonts before them lack the character.
    TTF_Font* f = Open(i, 32);
    if (f && TTF_GlyphIsProvided32(f, cp)) {
      chosen = i;
      break;
    }
  }
  // A character no font has is remembered as font 0 too, so the whole list is not searched again
  // for it.
  font_for_[cp] = chosen;
  return chosen;
}

int FontLibrary::RasterSize(int size, float screen_pixels) {
  // A size of 32 at 1.5 screen pixels gives 48; 200 at 1.5 would be 300 and is held to 256.
  return std::clamp(static_cast<int>(std::lround(size * screen_pixels)), 1, kMaxGlyphPixels);
}

float FontLibrary::Advance(char32_t cp, int size) {
  size = ClampSize(size);
  auto key = std::make_pair(cp, size);
  if (auto it = advance_.find(key); it != advance_.end()) return it->second;
  float adv;
  TTF_Font* f = usable() ? Open(FontFor(cp), size) : nullptr;
  int a = 0;
  if (f && TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &a) == 0) {
    adv = static_cast<float>(a);
  } else {
    // estimate: CJK characters are square, the rest about half as wide
    adv = size * (TextLayout::IsWide(cp) ? 1.0f : 0.55f);
  }
  // Estimates are cached like real metrics and last until the next Load. At size 20 a wide
  // character counts 20 and another one 11.
  advance_[key] = adv;
  return adv;
}

float FontLibrary::LineHeight(int size) {
  size = ClampSize(size);
  // Font 0 alone decides, so a line keeps its height whichever fallback fonts its characters come
  // from.
  TTF_Font* f = usable() ? Open(0, size) : nullptr;
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.2f;
}

FontLibrary::Glyph FontLibrary::GlyphFor(SDL_Renderer* renderer, char32_t cp, int pixel_size) {
  pixel_size = ClampSize(pixel_size);
  // The renderer is part of the key because a texture can be drawn only by the renderer that made
  // it.
  auto key = std::make_tuple(renderer, cp, pixel_size);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  int font = usable() ? FontFor(cp) : -1;
  TTF_Font* f = font >= 0 ? Open(font, pixel_size) : nullptr;
  TTF_Font* primary = font >= 0 ? Open(0, pixel_size) : nullptr;
  if (f && primary && renderer && cp >= 0x20 && cp <= 0x10FFFF) {
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
      g.texture = SDL_CreateTextureFromSurface(renderer, s);
      g.width = s->w;
      g.height = s->h;
      SDL_FreeSurface(s);
      if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
      // the bitmap's top is its font's ascent above the baseline; line up baselines with the first font
      g.top = TTF_FontAscent(primary) - TTF_FontAscent(f);
    }
  }
  // Empty results are stored as well, so a control character or a failed rendering is not tried
  // again on each draw.
  glyphs_[key] = g;
  return g;
}

void FontLibrary::ForgetRenderer(SDL_Renderer* renderer) {
  for (auto it = glyphs_.begin(); it != glyphs_.end();) {
    if (std::get<0>(it->first) == renderer) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns. An entry
      // left behind could be matched by a later renderer at the same address.
      it = glyphs_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace mw
