#include <gtest/gtest.h>

#include <cmath>

#include "nav/angles.h"

using namespace nav;

TEST(Angles, InverseSineAndCosineIncludingTheClamp) {
  struct Case { double x, asin; } cases[] = {
      {0.5, kPi / 6}, {1.0, kPi / 2}, {-1.0, -kPi / 2}, {1.2, kPi / 2}, {-7.0, -kPi / 2}, {0.0, 0.0}};
  for (auto c : cases) {
    double x = c.x;
    EXPECT_NEAR(ArcSin(x), c.asin, 1e-12) << "ArcSin(" << c.x << ")";
    EXPECT_NEAR(ArcCos(x), kPi / 2 - c.asin, 1e-12) << "ArcCos(" << c.x << ")";
  }
  double nearOne = std::nextafter(1.0, 0.0);
  EXPECT_TRUE(std::isfinite(ArcSin(nearOne)));
  EXPECT_NEAR(ArcSin(nearOne), kPi / 2, 1e-6);
}

TEST(Angles, ReductionToThePrincipalRange) {
  struct Case { double x, want; } degrees[] = {
      {-30, 330}, {725, 5}, {360, 0}, {360 - 4e-8, 360}, {0, 0}, {359.5, 359.5}};
  for (auto c : degrees) {
    double x = c.x;
    EXPECT_NEAR(NormDegrees(x), c.want, 1e-9) << "NormDegrees(" << c.x << ")";
  }
  struct Case2 { double x, want; } hours[] = {{-1, 23}, {25, 1}, {24 - 4e-9, 24}, {12.5, 12.5}};
  for (auto c : hours) {
    double x = c.x;
    EXPECT_NEAR(NormHours(x), c.want, 1e-9) << "NormHours(" << c.x << ")";
  }
}

TEST(Angles, SignedDegreesWritesItsArgument) {
  double a = 190;
  EXPECT_DOUBLE_EQ(NormSignedDegrees(a), -170);
  EXPECT_DOUBLE_EQ(a, 190);  // 190 is already in [0, 360]
  double b = -10;
  EXPECT_DOUBLE_EQ(NormSignedDegrees(b), -10);
  EXPECT_DOUBLE_EQ(b, 350);
  double c = 180;
  EXPECT_DOUBLE_EQ(NormSignedDegrees(c), 180);
}

TEST(Angles, RoundingIsHalfAwayFromZero) {
  double x = -1.25;
  EXPECT_DOUBLE_EQ(FracPart(x), -0.25);
  struct Case { double x; int n; double want; } cases[] = {
      {2.25, 1, 2.3}, {-2.25, 1, -2.3}, {2.5, 0, 3}, {-2.5, 0, -3}, {0, 1, 0}};
  for (auto c : cases) {
    double v = c.x;
    EXPECT_DOUBLE_EQ(RoundDecimals(v, c.n), c.want) << c.x << " to " << c.n;
  }
  double m = -12.9917;  // -12 59.5'
  EXPECT_NEAR(RoundToMinute(m), -13.0 - kRoundingOffset, 1e-12);
  double zero = 0;
  EXPECT_EQ(RoundToMinute(zero), 0.0);
  double fine = 10.0 + 30.04 / 60.0;
  EXPECT_NEAR(RoundFine(fine), 10.5 + kRoundingOffset, 1e-12);
}

TEST(Angles, SplitDegMinNeverShowsSixtyMinutes) {
  struct Case { double v, degrees, minutes; } cases[] = {
      {12.99995, 13, 0}, {-5.5, 5, 30}, {12.9917, 13, 0}, {45.25, 45, 15}};
  for (auto c : cases) {
    double v = c.v, d = 0, m = 0;
    SplitDegMin(v, d, m);
    EXPECT_EQ(d, c.degrees) << c.v;
    EXPECT_EQ(m, c.minutes) << c.v;
  }
}
