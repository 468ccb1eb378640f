// The form's packed numbers (degrees x 100 + minutes, hours x 10000 + minutes x 100 +
// seconds) read back to degrees and hours: the whole parts split off exactly, also at the
// edges where a quotient in doubles rounds up to the next whole.
#include <gtest/gtest.h>

#include <cmath>

#include "nav/packed.h"

namespace {

// The split by a correctly rounded quotient and a subtraction, stepped back where the
// quotient rounded up: the definition the readers follow.
double Split(double a, double unit, double& rest) {
  double whole = std::floor(a / unit);
  rest = a - whole * unit;
  if (rest < 0) {
    whole -= 1;
    rest += unit;
  }
  return whole;
}

double AngleByQuotient(double x) {
  double minutes = 0;
  const double degrees = Split(std::fabs(x), 100.0, minutes) + minutes / 60.0;
  return x < 0 ? -degrees : degrees;
}

double TimeByQuotient(double x) {
  double rest = 0, seconds = 0;
  const double hours = Split(std::fabs(x), 10000.0, rest);
  const double minutes = Split(rest, 100.0, seconds);
  const double value = hours + minutes / 60.0 + seconds / 3600.0;
  return x < 0 ? -value : value;
}

TEST(PackedNumbers, WholePartsSplitOffToTheBitOfTheQuotient) {
  struct Case {
    double packed, value;
  };
  // Exact multiples and the tenths a user types.
  const Case angles[] = {{3630.0, 36.5}, {15112.0, 151.2}, {0.0, 0.0}, {-3354.0, -33.9}, {18000.0, 180.0}};
  for (const Case& c : angles) EXPECT_DOUBLE_EQ(nav::PackedAngleToDegrees(c.packed), c.value) << c.packed;
  const Case times[] = {{123456.0, 12.0 + 34.0 / 60.0 + 56.0 / 3600.0},
                        {235959.0, 23.0 + 59.0 / 60.0 + 59.0 / 3600.0},
                        {100.0, 1.0 / 60.0},
                        {-10000.0, -1.0}};
  for (const Case& c : times) EXPECT_DOUBLE_EQ(nav::PackedTimeToHours(c.packed), c.value) << c.packed;
  // Every whole hundred and the doubles next to it, against the split by the quotient.
  for (long k = 0; k <= 36000; ++k) {
    const double whole = static_cast<double>(k) * 100.0;
    for (const double x : {whole, std::nextafter(whole, 0.0), std::nextafter(whole, 1e300), whole + 59.95,
                           whole + 0.1 * static_cast<double>(k % 600), -whole - 0.05}) {
      ASSERT_EQ(nav::PackedAngleToDegrees(x), AngleByQuotient(x)) << x;
      ASSERT_EQ(nav::PackedTimeToHours(x * 10.0), TimeByQuotient(x * 10.0)) << x * 10.0;
    }
  }
  // Every whole number of the times of a day and past them, read by integer division.
  for (long k = -1000; k <= 1000000; ++k) {
    const double x = static_cast<double>(k);
    ASSERT_EQ(nav::PackedTimeToHours(x), TimeByQuotient(x)) << x;
  }
  for (const double x : {0x1p31, 0x1p31 - 1.0, -0x1p31 + 1.0, 0x1p31 + 1.0, 2147483647.5, -0.0}) {
    EXPECT_EQ(nav::PackedTimeToHours(x), TimeByQuotient(x)) << x;
  }
  for (const double x : {1e12, 0x1p40, std::nextafter(0x1p40, 0.0), 1e300, 123456789012345.6}) {
    EXPECT_EQ(nav::PackedAngleToDegrees(x), AngleByQuotient(x)) << x;
    EXPECT_EQ(nav::PackedTimeToHours(x), TimeByQuotient(x)) << x;
  }
}

}  // namespace
