// The latitude by Polaris: the meridian of the DR longitude cut by the circle of equal
// altitude of the pole star, in closed form.
//
// Angles are degrees; latitude and declination positive north, longitude positive west.
#pragma once

#include <optional>

#include "almanac/body.h"
#include "nav/sight.h"

namespace nav {

// Latitudes at which the latitude by Polaris is flagged (degrees): below the first the star
// is low and its refraction uncertain, above the second it stands high.
inline constexpr double kPolarisLowLatitude = 10.0;
inline constexpr double kPolarisHighLatitude = 70.0;
// The share of the refraction that the air of the sight may differ from the standard one.
inline constexpr double kRefractionUncertainty = 0.10;

// Whether a body is Polaris.
bool IsPolaris(const almanac::Body& body);

// The latitude at the DR longitude from an observed altitude of Polaris.
// Given: observedAltitude, Ho; gha, declination, the star's at the sight; drLatitude,
//   drLongitude, the DR position (west positive); refraction, the refraction taken from the
//   sextant altitude (negative), degrees.
// Returns: the latitude with its sensitivities and trust; solved is false when the meridian
//   of the DR longitude does not meet the circle of equal altitude.
// Notes:
//  1. sin Ho = sin L sin d + cos L cos d cos t, t = GHA - longitude, is solved for L as
//     a sin L + b cos L = sin Ho with a = sin d, b = cos d cos t: with R = hypot(a, b) and
//     theta = atan2(b, a), sin(L + theta) = sin Ho / R, so L = asin(sin Ho / R) - theta or
//     180 - asin(sin Ho / R) - theta (Smart, Textbook on Spherical Astronomy, the cosine
//     formula). Of the roots in [-90, +90] the one nearest the DR latitude is taken; there
//     is none when |sin Ho| > R. No tables and no series (a0, a1, a2) are used: the result is
//     exact for the Ho and the star's place given.
//  2. Differentiating the same equation: dL/dHo = cos Ho / (a cos L - b sin L) and
//     dL/dt = cos L cos d sin t / (a cos L - b sin L); the denominator is cos Ho cos Z. For
//     Polaris (cos d about 0.011) dL/dHo stays within 1 % of 1 up to 85 degrees of latitude
//     and 1' of longitude moves the latitude by 0.011' at most; only within a degree or two of
//     the pole, where the circle of equal altitude runs across the meridian, do both grow
//     (1.3 and 0.014' at 89 degrees).
//  3. The refraction of the standard table holds for 10 C and 1010 hPa; from -10 to +30 C and
//     980 to 1040 hPa it is 0.91 to 1.11 times as large, so kRefractionUncertainty (10 %) of
//     the refraction, carried through dL/dHo, is refractionSpread. Below 10 degrees Polaris
//     stands below 10 degrees, where this reaches half a minute and grows fast toward the
//     horizon, where abnormal refraction near the sea adds more.
PolarisLatitude LatitudeByPolaris(double observedAltitude, double gha, double declination,
                                  double drLatitude, double drLongitude, double refraction);

// The latitude by Polaris of a worked sight, or nothing when the body is not Polaris.
// Given: body; almanac, corrections, of the sight; drLatitude, drLongitude, degrees (west
//   positive).
std::optional<PolarisLatitude> PolarisLatitudeOf(const almanac::Body& body,
                                                 const almanac::AlmanacValues& almanac,
                                                 const Corrections& corrections,
                                                 double drLatitude, double drLongitude);

}  // namespace nav
