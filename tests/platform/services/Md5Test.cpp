/*
 * Compares Md5::Hex with the well-known digests of the empty string, a short word and a sentence,
 * in lowercase hex.
 */
#include <gtest/gtest.h>

#include "platform/services/Md5.h"

namespace mw {
namespace {

TEST(Md5Test, KnownDigests) {
  EXPECT_EQ(Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5::Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5::Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

}  // namespace
}  // namespace mw
