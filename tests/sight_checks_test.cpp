// The checks of a worked sight for the signs of a blunder, at their limits.
#include <gtest/gtest.h>

#include "nav/sight_checks.h"

namespace {

struct Case {
  const char* what;
  double ha, hc, intercept;  // degrees, degrees, minutes
  bool below, large, low;
  const char* words;         // the warning column
};

// Each limit from both sides; a value at the limit passes.
constexpr Case kCases[] = {
    {"sound", 45.0, 45.2, -12.0, false, false, false, ""},
    {"Hc just below 0", 6.0, -0.001, 30.0, true, false, false, "body below the horizon"},
    {"Hc at 0", 6.0, 0.0, 30.0, false, false, false, ""},
    {"intercept at 60'", 30.0, 30.0, 60.0, false, false, false, ""},
    {"intercept 60.1' away", 30.0, 30.0, 60.1, false, true, false, "intercept over 60'"},
    {"intercept 60.1' toward", 30.0, 30.0, -60.1, false, true, false, "intercept over 60'"},
    {"Ha at 5", 5.0, 5.0, 0.5, false, false, false, ""},
    {"Ha just below 5", 4.999, 5.0, 0.5, false, false, true, "apparent altitude below 5 deg"},
    {"Sun 65 below", 0.5, -65.0, -4539.5, true, true, true,
     "body below the horizon; intercept over 60'; apparent altitude below 5 deg"},
};

}  // namespace

TEST(SightChecks, EachLimitFromBothSides) {
  for (const Case& c : kCases) {
    nav::Corrections corrections;
    corrections.apparentAltitude = c.ha;
    nav::Reduction reduction;
    reduction.computedAltitude = c.hc;
    reduction.intercept = c.intercept;
    const nav::SightChecks got = nav::CheckSight(corrections, reduction);
    EXPECT_EQ(got.belowHorizon, c.below) << c.what;
    EXPECT_EQ(got.largeIntercept, c.large) << c.what;
    EXPECT_EQ(got.lowAltitude, c.low) << c.what;
    EXPECT_EQ(got.Any(), c.below || c.large || c.low) << c.what;
    EXPECT_EQ(nav::SightWarningText(got), c.words) << c.what;
  }
}
