/*
 * Checks that a forced answer, false or true, replaces the system's own reachability until the
 * override is cleared with nullopt.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/Reachability.h"

namespace mw {
namespace {

TEST(ReachabilityTest, OverrideWinsUntilCleared) {
  // Read before any override is set, so the cleared state has something to match.
  const bool system = Reachability::IsReachable();
  Reachability::SetOverride(false);
  EXPECT_FALSE(Reachability::IsReachable());
  Reachability::SetOverride(true);
  EXPECT_TRUE(Reachability::IsReachable());
  Reachability::SetOverride(std::nullopt);
  EXPECT_EQ(Reachability::IsReachable(), system);
}

}  // namespace
}  // namespace mw
