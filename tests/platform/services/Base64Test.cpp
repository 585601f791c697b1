/*
 * Checks Base64 both ways from one table of pairs, then gives the decoder text it must refuse.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Base64.h"

namespace mw {
namespace {

TEST(Base64Test, RoundTripsAndRejectsBadInput) {
  for (auto [plain, encoded] :
       std::vector<std::pair<std::string, std::string>>{{"", ""},
                                                        {"f", "Zg=="},
                                                        {"fo", "Zm8="},
                                                        {"foo", "Zm9v"},
                                                        {"foobar", "Zm9vYmFy"},
                                                        {std::string("\0\xff\x10", 3), "AP8Q"}}) {
    EXPECT_EQ(Base64::Encode(plain), encoded);
    EXPECT_EQ(Base64::Decode(encoded), plain) << encoded;
  }
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar");
  // A refusal is nullopt, distinct from the empty string that empty input decodes to. The cases
  // are incomplete groups, a foreign character, and padding that is too long, misplaced or
  // followed by more data.
  for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg=a", "=Zg=", "Zm9vY", "Zg==Zg=="})
    EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace mw
