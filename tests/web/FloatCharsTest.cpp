// The web's stand-in for floating-point to_chars/from_chars must give the desktop's text exactly: stored
// preferences and traced values are compared across the two builds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/core/web/FloatChars.h"

namespace {

// The reference text: to_chars without a format or precision writes the shortest text that reads
// back as the same value. It adds no closing zero, so the string must end at r.ptr.
template <class T>
std::string Desktop(T v) {
  char buffer[400];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}
template <class T>
std::string StandIn(T v) {
  char buffer[400];
  auto r = mw::FloatChars::ToChars(buffer, buffer + sizeof buffer, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buffer, r.ptr);
}

// Every bit pattern is as likely, so all exponents, subnormals and integers are met, and a further
// share of values near the integers and short decimals the game stores.
template <class T, class Bits>
void CompareRandom(int count) {
  // The fixed seed makes every run draw the same values, so a mismatch can be reproduced.
  std::mt19937_64 random(20270104);
  int differ = 0;
  for (int i = 0; i < count; ++i) {
    // bit_cast needs Bits to be as wide as T; for float the cast keeps the low 32 bits of each
    // 64-bit draw.
    T v = std::bit_cast<T>(static_cast<Bits>(random()));
    // Gives two-decimal values from -1000 to 999.99: a draw whose remainder is 123456 becomes
    // 23456, then 234.56. The remainder is made signed before the subtraction, as an unsigned one
    // would wrap below zero.
    if (i % 4 == 1) v = static_cast<T>(static_cast<int64_t>(random() % 200000) - 100000) / T(100);
    if (i % 4 == 2) v = static_cast<T>(random() % 100000000000ull);
    // The text of a NaN is left to the library, so there is no single right answer to compare.
    if (std::isnan(v)) continue;
    // The count sits after the && so that it rises only on a mismatch. The first ten are printed,
    // and the check after the loop still fails on the total.
    if (Desktop(v) != StandIn(v) && ++differ <= 10)
      ADD_FAILURE() << "desktop " << Desktop(v) << " stand-in " << StandIn(v);
  }
  EXPECT_EQ(differ, 0);
}

TEST(FloatChars, ShortestTextIsTheDesktopsForRandomFloatsAndDoubles) {
  CompareRandom<float, uint32_t>(400000);
  CompareRandom<double, uint64_t>(200000);
}

TEST(FloatChars, EdgesAreTheDesktops) {
  // Both zeros are here because the sign must survive as "-0". 16777216 is 2 to the 24th, where
  // floats stop holding every integer, and 1e-45 rounds to the smallest subnormal.
  const float floats[] = {0.0f,
                          -0.0f,
                          1.0f,
                          0.1f,
                          100.0f,
                          1e4f,
                          1e5f,
                          1e6f,
                          1e7f,
                          1e11f,
                          123456792.0f,
                          16777216.0f,
                          1e-5f,
                          0.001f,
                          3.4028235e38f,
                          1.17549435e-38f,
                          1e-45f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float f : floats) EXPECT_EQ(StandIn(f), Desktop(f)) << f;
  // 9007199254740993 is 2 to the 53rd plus one, which a double can't hold, so both sides get the
  // neighbour ending in 992.
  const double doubles[] = {1e23, 9007199254740993.0, 5e-324, 1.7976931348623157e308, 0.3, 1e15, 1e16};
  for (double d : doubles) EXPECT_EQ(StandIn(d), Desktop(d)) << d;
  char small[2];
  EXPECT_EQ(mw::FloatChars::ToChars(small, small + 2, 1.5f).ec, std::errc::value_too_large);
}

TEST(FloatChars, ReadingAgreesWithTheDesktop) {
  struct Case {
    std::string text;
    std::chars_format format;
  };
  // Many cases stop early or fail: "-0.25e2x" reads -25 and leaves the x, "1e" reads 1 and leaves
  // the e, "1e5" as fixed reads only the 1, and "1.5" as scientific fails for want of an exponent.
  // A leading plus or space is refused.
  const Case cases[] = {{"1.5", std::chars_format::general},         {"-0.25e2x", std::chars_format::general},
                        {"1e", std::chars_format::general},          {"+1", std::chars_format::general},
                        {" 1", std::chars_format::general},          {".5", std::chars_format::general},
                        {"5.", std::chars_format::general},          {"1e5", std::chars_format::fixed},
                        {"1.5", std::chars_format::scientific},      {"2e3", std::chars_format::scientific},
                        {"inFinity", std::chars_format::general},    {"-inf", std::chars_format::general},
                        {"nan(1a)", std::chars_format::general},     {"1e99", std::chars_format::general},
                        {"1e-99", std::chars_format::general},       {"", std::chars_format::general},
                        {"-", std::chars_format::general},           {"0x10", std::chars_format::general},
                        {"3.4028235e38", std::chars_format::general}};
  for (const Case& c : cases) {
    const char* end = c.text.data() + c.text.size();
    float want = 7, got = 7;
    auto a = std::from_chars(c.text.data(), end, want, c.format);
    auto b = mw::FloatChars::FromChars(c.text.data(), end, got, c.format);
    EXPECT_EQ(a.ec, b.ec) << c.text;
    EXPECT_EQ(a.ptr - c.text.data(), b.ptr - c.text.data()) << c.text;
    // A NaN is unequal even to itself, so for it only the error code and the end position are
    // compared.
    if (!std::isnan(want)) {
      EXPECT_EQ(want, got) << c.text;
    }
    // The double is read separately because the ranges differ: "1e99" is out of range for a float
    // but an ordinary double.
    double dwant = 7, dgot = 7;
    auto da = std::from_chars(c.text.data(), end, dwant, c.format);
    auto db = mw::FloatChars::FromChars(c.text.data(), end, dgot, c.format);
    EXPECT_EQ(da.ec, db.ec) << c.text;
    EXPECT_EQ(da.ptr, db.ptr) << c.text;
    if (!std::isnan(dwant)) {
      EXPECT_EQ(dwant, dgot) << c.text;
    }
  }
}

}  // namespace
