// Sight reduction: hour angle, computed altitude Hc, true azimuth Zn and intercept, from the
// dead-reckoning position or from an assumed position; and the four hour-circle angles.
//
// Angles are degrees; latitude and declination positive north, longitude positive west.
#pragma once

#include "nav/sight.h"

namespace nav {

// True azimuth from the hour angle.
// Given: latitude L, declination d, local hour angle t (degrees, t west of the meridian).
// Returns: Zn, degrees from north through east, [0, 360].
// Notes:
//  1. Z = atan(N / D) + 90, plus 180 when D > 0 (the body west of the meridian), with
//     D = sin t cos d and N = cos L sin d - cos t sin L cos d (Smart, Textbook on Spherical
//     Astronomy, the azimuth formula in tangent form).
//  2. On the meridian (t a whole multiple of 180, or D = 0) the quotient is undefined: the
//     body bears north (0) when N >= 0 and south (180) when N < 0. N = 0 as well is a body in
//     the zenith, whose azimuth is taken as 0.
double Azimuth(double latitude, double declination, double t);

// Computed altitude from the position and the body's place.
// Given: latitude L, declination d, local hour angle t, degrees. Returns: Hc, degrees.
// Notes:
//  1. sin Hc = sin d sin L + cos d cos L cos t; the arcsine is clamped at +-1, so rounding
//     beyond it gives +-90 and never NaN.
double ComputedAltitude(double latitude, double declination, double t);

// The hour-circle angles of a sight.
// Given: longitude (DR, west positive), ghaAries, ghaSunLow, gha (degrees).
// Returns: for Greenwich, Aries, the Sun and the body, the angle from the observer's
//   meridian eastward to the hour circle, whole degrees, [0, 360] (halves away from zero).
HourCircleAngles ComputeHourCircleAngles(double longitude, double ghaAries, double ghaSunLow,
                                         double gha);

// Reduces a sight to Hc, Zn and the intercept.
// Given: method; latitude, longitude, the DR position (west positive); gha, declination of the
//   body; observedAltitude, Ho (degrees).
// Returns: the reduction.
// Notes:
//  1. Assumed position: the whole degree of latitude nearest the DR latitude (a half goes up,
//     so -40.5 gives -40), and the longitude that makes the hour angle the whole degree
//     nearest the DR one: longitude = gha - lha, in (-180, +180].
//  2. The intercept is positive away from the body; exactly 0 is toward.
Reduction ReduceSight(Method method, double latitude, double longitude, double gha,
                      double declination, double observedAltitude);

}  // namespace nav
