#pragma once
// The game's one source of random draws. Every draw of the game goes through it, so a seed decides
// them all: headless runs take a fixed seed (or --seed N) and repeat exactly; the window seeds it from
// the clock. Until seeded it runs from kDefaultSeed. Safe from any thread.
#include <cstdint>

namespace mw {

class Random {
 public:
  // The seed of headless runs and tests unless one is given.
  static constexpr uint64_t kDefaultSeed = 1;

  // Restarts the sequence from `seed`.
  static void Seed(uint64_t seed);
  // Seeds from the clock (play in the window) and returns the seed used, so a run can be repeated.
  static uint64_t SeedFromClock();
  // The seed the sequence started from.
  static uint64_t seed();

  // A whole number from low to high, both included (low when high < low).
  static int Range(int low, int high);
  // A number from low up to, not including, high (low when high <= low).
  static float Range(float low, float high);
};

}  // namespace mw
