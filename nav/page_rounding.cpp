#include "nav/page_rounding.h"

#include <cmath>

#include "nav/angles.h"

namespace nav {

// An input angle to the minute.
// Given: x, degrees. Returns: x to the nearest 0.1' and then to the nearest minute (halves
// away from zero), plus the rounding offset.
// Notes:
//  1. Taking the tenth first makes 12°29.95' (already shown as 12°30.0' elsewhere) 12°30'.
double ToMinute(double x) {
  double fine = RoundFine(x);
  return RoundToMinute(fine);
}

namespace {
// |x| in whole minutes, nearest.
long long WholeMinutes(double x) { return std::llround(std::fabs(x) * 60.0); }
}  // namespace

// Whole degree nearest to |x|, an exact half going to the even degree.
// Given: x, degrees, a value the page holds to the minute. Returns: whole degrees.
// Notes:
//  1. Worked in whole minutes, so the rounding offset of a minute value (1e-9 degree) cannot
//     push 12°30' past the half.
double WholeDegreesHalfEven(double x) {
  const long long minutes = WholeMinutes(x);
  long long degrees = minutes / 60;
  const long long rest = minutes % 60;
  if (rest > 30 || (rest == 30 && degrees % 2 == 1)) ++degrees;
  return static_cast<double>(degrees);
}

// Whether the whole degree of WholeDegreesHalfEven lies above |x|.
// Given: x, degrees, to the minute. Returns: true when the table was entered rounded up.
bool RoundedUp(double x) {
  return static_cast<long long>(WholeDegreesHalfEven(x)) * 60 > WholeMinutes(x);
}

// arcsin of a ratio, in degrees.
// Given: numerator, denominator (any values).
// Returns: degrees in [-90, +90].
// Notes:
//  1. The pages divide by cosines that reach 0 only where the triangle degenerates (the
//     body or the perpendicular at the pole or the zenith); there the ratio tends to +-1, so
//     a zero denominator is taken as the limit +-90 (+90 for a zero numerator).
double ArcSinRatio(double numerator, double denominator) {
  if (std::fabs(denominator) < 1e-12) return numerator < 0 ? -90.0 : 90.0;
  double ratio = numerator / denominator;
  return ArcSin(ratio) / kRadiansPerDegree;
}

// arcsin in degrees.
// Given: x, the sine (any value; beyond +-1 it is taken as +-1). Returns: degrees, [-90, +90].
double ArcSinDegrees(double x) { return ArcSin(x) / kRadiansPerDegree; }

// Whether a value shown at the given decimals carries a minus.
// Given: v; decimals, the places it is shown to.
// Returns: true for v below 0 unless it shows as zero.
// Notes:
//  1. So no minus stands before a shown 0 (numbers printed through console::Format need no
//     such care: it never shows -0).
bool ShowsMinus(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return v < 0 && std::floor(std::fabs(v) * scale + 0.5) != 0;
}

}  // namespace nav
