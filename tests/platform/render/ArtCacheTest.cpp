/*
 * Checks that a rasterised picture survives a trip through the disk cache unchanged, and that a
 * damaged file is never taken for a picture. The first two tests drive ArtCache directly with
 * surfaces made by Rasterise; the last goes through ArtLibrary and a software renderer, once with
 * an empty cache and once with a filled one. Each test works in its own temporary folder, removed
 * before and after. Surfaces made or loaded here belong to the test, which frees them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/ArtCache.h"
#include "platform/render/ArtLibrary.h"

namespace mw {
namespace {

// The half transparent triangle and the curved edge give blended pixels, so a loss in colour or
// alpha would show.
const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
    R"(<rect width="64" height="32" fill="#204060"/><circle cx="20" cy="16" r="11" fill="#f2b544"/>)"
    R"(<path d="M40 4 L60 28 L36 28 Z" fill="#d9574a" opacity="0.6"/></svg>)";

// The stream reads the text in place without copying it, so it is closed before the text can go
// away. The loader does not close it, and the caller owns the returned surface.
SDL_Surface* Rasterise(const std::string& text, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

// Rows are compared one by one because the pitch may be wider than the picture, and padding bytes
// may differ. Four bytes per pixel are assumed.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
      return false;
  return true;
}

class ArtCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests that run side by side out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("morwick-artcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ArtCacheTest, APictureComesBackPixelForPixelAtItsSizeOnly) {
  ArtCache cache((dir_ / "art").string());
  const std::uint64_t key = ArtCache::KeyOf(kSvg);
  EXPECT_NE(key, ArtCache::KeyOf(std::string(kSvg) + " "));  // a changed file misses
  SDL_Surface* made = Rasterise(kSvg, 128, 64);
  ASSERT_TRUE(made);
  EXPECT_EQ(cache.Load(key, 128, 64), nullptr);
  // Nothing in the test has created the folder, so the cache has to. The 5 is an arbitrary note to
  // be read back below.
  ASSERT_TRUE(cache.Store(key, made, 5));
  EXPECT_TRUE(cache.Holds(key, 128, 64));
  std::uint32_t note = 0;
  SDL_Surface* back = cache.Load(key, 128, 64, &note);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SamePixels(made, back));
  EXPECT_EQ(note, 5u);  // what the caller noted beside it comes back with it
  EXPECT_EQ(cache.Load(key, 64, 32), nullptr);        // another window scale is another entry
  EXPECT_EQ(ArtCache().Load(key, 128, 64), nullptr);  // no folder, no cache
  SDL_FreeSurface(back);
  SDL_FreeSurface(made);
}

TEST_F(ArtCacheTest, ADamagedEntryIsAMissAndIsWrittenAgain) {
  ArtCache cache((dir_ / "art").string());
  const std::uint64_t key = ArtCache::KeyOf(kSvg);
  SDL_Surface* made = Rasterise(kSvg, 64, 32);
  ASSERT_TRUE(made && cache.Store(key, made));
  // One picture was stored, so the first file found is taken as its entry.
  const auto file = *std::filesystem::directory_iterator(dir_ / "art");
  const std::string whole = [&] {
    std::ifstream in(file.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  auto write = [&](const std::string& bytes) {
    std::ofstream(file.path(), std::ios::binary | std::ios::trunc) << bytes;
  };
  std::string flipped = whole;
  // One changed bit leaves the length right, so checking the size alone would not catch this case.
  flipped[0] ^= 1;
  std::string longer = whole + std::string(4, '\0');
  // In turn: the last four bytes cut off, a 10 byte stub, the changed bit, four bytes too many,
  // and an empty file.
  for (const std::string& bad :
       {whole.substr(0, whole.size() - 4), whole.substr(0, 10), flipped, longer, std::string()}) {
    write(bad);
    EXPECT_EQ(cache.Load(key, 64, 32), nullptr) << bad.size() << " bytes";
  }
  // The empty file from the last round is still there, so Store must replace an existing bad
  // entry.
  ASSERT_TRUE(cache.Store(key, made));
  SDL_Surface* back = cache.Load(key, 64, 32);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SamePixels(made, back));
  SDL_FreeSurface(back);
  SDL_FreeSurface(made);
}

TEST_F(ArtCacheTest, TheLibraryDrawsTheSamePictureFromTheCacheAsRasterised) {
  std::filesystem::create_directories(dir_ / "svg");
  std::ofstream(dir_ / "svg" / "pic.svg") << kSvg;
  SDL_Surface* target_pixels = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  auto draw = [&](bool second_library) {
    // A new library for each call leaves the cache folder as the only way for the first drawing to
    // help the second.
    ArtLibrary art((dir_ / "svg").string());
    art.SetCacheFolder((dir_ / "art").string());
    // Nothing is cached before the first drawing; before the second, the entry must already be
    // there.
    EXPECT_EQ(art.OnDisk("pic", 150, 75), second_library);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target_pixels);
    // Both calls share the target, so clearing it keeps the first picture from standing in for the
    // second.
    SDL_RenderClear(r);
    SDL_Texture* t = art.Texture(r, "pic", 150, 75);
    EXPECT_TRUE(t);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    // Copied after presenting, when queued drawing has reached the pixels, and before the next
    // call overwrites them.
    SDL_Surface* copy = SDL_DuplicateSurface(target_pixels);
    // Textures die with their renderer, so the library lets go of them first.
    art.ForgetRenderer(r);
    SDL_DestroyRenderer(r);
    return copy;
  };
  SDL_Surface* rasterised = draw(false);
  SDL_Surface* read_back = draw(true);
  EXPECT_TRUE(SamePixels(rasterised, read_back));
  SDL_FreeSurface(rasterised);
  SDL_FreeSurface(read_back);
  SDL_FreeSurface(target_pixels);
}

}  // namespace
}  // namespace mw
