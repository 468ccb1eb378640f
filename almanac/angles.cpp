#include "almanac/angles.h"

#include <cmath>

namespace almanac {

namespace {
double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
}  // namespace

// Inverse sine.
// Given: x, the sine (any value).
// Returns: the angle in radians, [-pi/2, +pi/2].
// Notes:
//  1. Values beyond +-kArcSinClamp give +-pi/2, so the square root below never meets zero or a
//     negative number; the clamp is close enough to 1 that the jump costs under 0.001'.
double ArcSin(double& x) {
  if (x > kArcSinClamp) return 2.0 * std::atan(1.0);
  if (x < -kArcSinClamp) return -2.0 * std::atan(1.0);
  return std::atan(x / std::sqrt(1.0 - std::pow(x, 2.0)));
}

// Inverse cosine.
// Given: x, the cosine (any value). Returns: the angle in radians, [0, pi].
double ArcCos(double& x) { return 2.0 * std::atan(1.0) - ArcSin(x); }

// Fractional part, with the sign of x (-1.25 gives -0.25).
double FracPart(double& x) { return x - std::trunc(x); }

// Signed angle.
// Given: x, degrees. Changes: x becomes NormDegrees(x). Returns: the angle in (-180, +180].
double NormSignedDegrees(double& x) {
  x = NormDegrees(x);
  return x > 180.0 ? x - 360.0 : x;
}

// Angle rounded to the nearest minute of arc (half away from zero), plus the rounding offset.
double RoundToMinute(double& x) {
  return Sgn(x) * (std::floor(std::fabs(x) * 60.0 + 0.5) / 60.0 + kRoundingOffset);
}

// Angle rounded to the nearest tenth of a minute, plus the rounding offset.
double RoundFine(double& x) {
  return Sgn(x) * (std::floor(std::fabs(x) * kFineSteps + 0.5) / kFineSteps + kRoundingOffset);
}

// Value rounded to n decimal places, half away from zero (2.25 -> 2.3, -2.25 -> -2.3).
double RoundDecimals(double& x, double& n) {
  const double scale = std::pow(10.0, n);
  // A small relative nudge lets a decimal half stored a hair low (2.25 * 10 = 22.499...)
  // round away from zero as it is written.
  const double scaled = std::fabs(x) * scale;
  return Sgn(x) * std::floor(scaled + 0.5 + scaled * 1e-15) / scale;
}

// The same with the number of places given as a whole number.
double RoundDecimals(double& x, int n) {
  double places = n;
  return RoundDecimals(x, places);
}

// Whole degrees and whole minutes of the magnitude of v.
// Given: v, degrees. Returns: degrees and minutes (both whole; the sign of v is dropped).
// Notes:
//  1. Minutes that would round to 60 are carried into the degrees: 12.99995 gives 13 0.
void SplitDegMin(double& v, double& degrees, double& minutes) {
  double magnitude = std::fabs(v);
  degrees = std::trunc(magnitude);
  minutes = FracPart(magnitude) * 60.0;
  if (minutes > kMinuteCarry) {
    minutes = 0.0;
    degrees += 1.0;
  }
  degrees = RoundDecimals(degrees, 0);
  minutes = RoundDecimals(minutes, 0);
}

}  // namespace almanac
