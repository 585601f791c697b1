#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/StateText.h"

using mw::StateText;

namespace {
std::string Shortest(float v) {
  char buf[32];
  auto [end, error] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, error == std::errc() ? end : buf);
}
}  // namespace

// Stored progress compares texts, so a float must write exactly as before whichever way it is made:
// whole numbers near and past the 100000 edge (where the shortest text turns to 1e+05), both zeros,
// fractions, halves, huge and odd values.
TEST(StateTextTest, FloatsWriteTheirShortestRoundTripText) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               0.5f,
                               -0.5f,
                               99999.0f,
                               -99999.0f,
                               100000.0f,
                               -100000.0f,
                               99999.5f,
                               1e6f,
                               1e-7f,
                               123.25f,
                               16777216.0f,
                               3.0e38f,
                               std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               std::nextafter(100000.0f, 0.0f)};
  for (int i = -100500; i <= 100500; i += 7) values.push_back(static_cast<float>(i));
  for (float v : values) EXPECT_EQ(StateText::Write(v), Shortest(v)) << v;
}
