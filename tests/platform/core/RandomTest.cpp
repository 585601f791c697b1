/*
 * Checks that a seed replays its draws and that ranges keep their bounds. The generator is shared
 * state, so the tests seed it before drawing and restore the default seed at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"

namespace mw {
namespace {

std::vector<float> Draws(uint64_t seed) {
  Random::Seed(seed);
  std::vector<float> out;
  for (int i = 0; i < 8; ++i)
    out.push_back(Random::Range(0.0f, 1.0f) + static_cast<float>(Random::Range(0, 9)));
  return out;
}

TEST(RandomTest, ASeedRepeatsItsDrawsAndAnotherSeedDoesNot) {
  const std::vector<float> first = Draws(7), again = Draws(7), other = Draws(8);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(Random::seed(), 8u);
  Random::Seed(Random::kDefaultSeed);
}

TEST(RandomTest, RangesKeepTheirBounds) {
  Random::Seed(3);
  bool low = false, high = false;
  for (int i = 0; i < 400; ++i) {
    int n = Random::Range(100, 102);
    ASSERT_GE(n, 100);
    ASSERT_LE(n, 102);
    low |= n == 100;
    high |= n == 102;
    float f = Random::Range(1.4f, 2.0f);
    ASSERT_GE(f, 1.4f);
    ASSERT_LT(f, 2.0f);
  }
  EXPECT_TRUE(low && high) << "both ends of a whole-number range are drawn";
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Reversed bounds give the first argument, just as equal ones do.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(0.5f, 0.5f), 0.5f);
  Random::Seed(Random::kDefaultSeed);
}

}  // namespace
}  // namespace mw
