#include "nav/packed.h"

#include <cmath>
#include <cstdint>

namespace nav {

namespace {

double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// The leading whole part of a non-negative packed number in units of `unit` (100 for the
// degrees of an angle or the minutes of a time, 10000 for the hours), and what is left.
// Notes:
//  1. The remainder is taken by subtraction, which is exact for the digits a user types, so
//     3630 leaves 30 minutes exactly (36.3 - 36 in binary would leave 0.2999999999999972).
//  2. The whole part is first estimated by a product with the reciprocal instead of a
//     division (some 15 cycles of latency each). The double of 1/100 and of 1/10000 lies
//     above the exact value, so the product is never below a whole part the quotient
//     reaches, and below 2^40 at most one above; the step back below then gives the
//     quotient's whole part and remainder to the bit. A larger number is divided.
double SplitPacked(double a, double unit, double reciprocal, double& rest) {
  double whole = std::floor(a < 0x1p40 ? a * reciprocal : a / unit);
  rest = a - whole * unit;
  if (rest < 0) {  // a / unit rounded up to the next whole
    whole -= 1;
    rest += unit;
  }
  return whole;
}

}  // namespace

double PackedAngleToDegrees(double x) {
  double minutes = 0;
  const double wholeDegrees = SplitPacked(std::fabs(x), 100.0, 0.01, minutes);
  const double degrees = wholeDegrees + minutes / 60.0;
  return x < 0 ? -degrees : degrees;
}

double PackedTimeToHours(double x) {
  // A whole number (every time of whole seconds) is split by integer division, which gives
  // the whole parts and the rests of the splits below exactly; zero stays zero.
  const double a = std::fabs(x);
  if (a < 0x1p31 && a == static_cast<double>(static_cast<std::int32_t>(a))) {
    const std::int32_t p = static_cast<std::int32_t>(a);
    const double value = static_cast<double>(p / 10000) + static_cast<double>(p / 100 % 100) / 60.0 +
                         static_cast<double>(p % 100) / 3600.0;
    return x < 0 ? -value : value;
  }
  double rest = 0, seconds = 0;
  const double hours = SplitPacked(std::fabs(x), 10000.0, 1e-4, rest);
  const double minutes = SplitPacked(rest, 100.0, 0.01, seconds);
  const double value = hours + minutes / 60.0 + seconds / 3600.0;
  return x < 0 ? -value : value;
}

SplitTime SplitHours(double hours) {
  SplitTime t;
  const double sign = Sgn(hours);
  const double v = std::fabs(hours);
  const double f = v - std::floor(v) + kTimeNudge;
  t.hours = std::floor(v);
  t.minutes = std::floor(f * 60.0);
  t.seconds = std::nearbyint((f * 60.0 - t.minutes) * 60.0);  // halves to even
  if (t.seconds == 60.0) {
    t.seconds = 0.0;
    t.minutes += 1.0;
  }
  if (t.minutes == 60.0) {
    t.minutes = 0.0;
    t.hours += 1.0;
  }
  t.packed = std::floor(t.hours * 10000.0 + t.minutes * 100.0 + t.seconds) * sign;
  return t;
}

SplitAngle SplitDegrees(double degrees) {
  SplitAngle a;
  const double v = std::fabs(degrees);
  const double sign = Sgn(degrees);
  a.degrees = std::trunc(v);
  a.minutes = 60.0 * (v - a.degrees);
  a.packed = (std::floor(v) * 100.0 + (v - std::floor(v)) * 60.0) * sign;
  if (a.minutes > kMinutesCarry) {
    a.minutes = 0.0;
    a.degrees += 1.0;
  }
  return a;
}

}  // namespace nav
