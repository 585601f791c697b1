/*
 * Draws numbers from a single 64-bit Mersenne Twister shared by the whole process. One mutex
 * covers the engine and its recorded seed, so the two change together. With several threads
 * drawing, the order in which they get the lock decides who receives which number.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace mw {
namespace {
struct RandomState {
  std::mutex mutex;
  uint64_t seed = Random::kDefaultSeed;
  std::mt19937_64 engine{Random::kDefaultSeed};
};
RandomState& State() {
  static RandomState* state = new RandomState();
  return *state;
}
}  // namespace

void Random::Seed(uint64_t seed) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().seed = seed;
  State().engine.seed(seed);
}

uint64_t Random::SeedFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const uint64_t seed =
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  Seed(seed);
  return seed;
}

uint64_t Random::seed() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().seed;
}

int Random::Range(int low, int high) {
  // An empty or single-value range returns without a draw, so the sequence does not advance.
  if (high <= low) return low;
  std::lock_guard<std::mutex> lock(State().mutex);
  return std::uniform_int_distribution<int>(low, high)(State().engine);
}

float Random::Range(float low, float high) {
  // The negated test also catches NaN bounds, which the distribution must not receive.
  if (!(high > low)) return low;
  std::lock_guard<std::mutex> lock(State().mutex);
  return std::uniform_real_distribution<float>(low, high)(State().engine);
}

}  // namespace mw
