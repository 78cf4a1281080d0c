/*
 * Checks that the numerics library reports the core's version.
 */
#include <gtest/gtest.h>

#include "base/ZYR_version.h"
#include "numerics/ZYR_numversion.h"

TEST(NumericsVersion, MatchesCore) { EXPECT_EQ(zyr::NumericsVersion(), zyr::ZyrKitVersion()); }
