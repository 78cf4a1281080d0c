/*
 * Checks that ZyrKitVersion returns three dot-separated decimal numbers.
 */
#include <gtest/gtest.h>

#include "base/ZYR_version.h"

TEST(CoreVersion, IsDottedTriple) {
  EXPECT_TRUE(testing::internal::RE::FullMatch(zyr::ZyrKitVersion(), "[0-9]+\\.[0-9]+\\.[0-9]+"))
      << zyr::ZyrKitVersion();
}
