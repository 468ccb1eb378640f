// The latitude by a meridian altitude: of the Sun at noon, of any body at its upper transit,
// of a circumpolar body at its lower transit; and the noon curve, several altitudes of one
// body about its passage fitted for the greatest (or, at the lower transit, the least).
//
// Angles are degrees; latitude and declination positive north; hour angles west positive.
#pragma once

#include <string>
#include <vector>

namespace nav {

enum class Transit { Upper, Lower };

// A body's hour angle from the nearer of its transits.
//   transit    Upper when the LHA lies nearer 0 than 180, else Lower
//   hourAngle  the LHA less that transit's (0 or 180), degrees in [-180, 180): negative
//              before the passage, positive after it
struct NearTransit {
  Transit transit = Transit::Upper;
  double hourAngle = 0;
};

// How far from its transit a lone altitude may be taken and still count as a meridian
// altitude: 7.5 degrees of hour angle, 30 minutes of time.
inline constexpr double kLoneMeridianHourAngle = 7.5;
// How far from its transit an altitude of a noon curve may lie: 45 degrees, 3 hours of time.
inline constexpr double kCurveHourAngle = 45.0;

// The transit nearer a body at its local hour angle.
// Given: lha, degrees (any value; taken modulo 360).
// Returns: the transit and the hour angle from it.
NearTransit NearestTransit(double lha);

// The latitude from a meridian altitude.
// Given: observedAltitude, Ho; declination, the body's at the passage; drLatitude, the DR
//   latitude, which only chooses the side; transit.
// Returns: the latitude, degrees, north positive.
// Notes:
//  1. Upper transit: the zenith distance z = 90 - Ho. The body bears south when the DR lies
//     north of the declination, and then L = d + z; else it bears north and L = d - z
//     (the meridian altitude, Bowditch, American Practical Navigator, ch. 20). Where the
//     DR lies within z of the declination the body passes near the zenith and the side the
//     navigator saw it on is the only sure guide: the DR then decides.
//  2. Lower transit: the body stands below the elevated pole, on the far side of the pole
//     from the zenith, and |L| = Ho + (90 - |d|) with the declination's name; a body that
//     sets before it reaches the lower transit gives no such sight (the caller refuses a DR
//     latitude of the other name).
double MeridianLatitude(double observedAltitude, double declination, double drLatitude,
                        Transit transit);

// How much lower a body stands at an hour angle from its transit than at the transit.
// Given: latitude, declination; hourAngle, from the transit (NearTransit); transit.
// Returns: degrees, 0 or positive at the upper transit (the body is lowest at the lower
//   transit, so there it is the rise, also given positive).
// Notes:
//  1. The altitude from sin h = sin L sin d + cos L cos d cos t, against the meridian
//     altitude 90 - |L - d| (upper) or |L| + |d| - 90 (lower): what a lone sight taken off
//     the meridian puts into its latitude.
double AltitudeOffMeridian(double latitude, double declination, double hourAngle, Transit transit);

// The second derivative of a body's altitude with time at its transit, degrees per hour
// squared (negative at the upper transit, positive at the lower).
// Given: latitude, declination; meridianAltitude, the altitude at the transit;
//   hourAngleRate, degrees of hour angle per hour (15 for the Sun, about 15.04 for a star,
//   14.5 for the Moon); transit.
// Notes:
//  1. Twice differentiating sin h = sin L sin d + cos L cos d cos t at t = 0 or 180, where
//     dh/dt = 0: h'' = -+ cos L cos d / cos h (per radian of hour angle squared).
double MeridianCurvature(double latitude, double declination, double meridianAltitude,
                         double hourAngleRate, Transit transit);

// One altitude of a noon curve.
struct CurveSight {
  double hours = 0;     // time from any fixed instant, hours
  double altitude = 0;  // Ho, degrees
};

// The extreme altitude of a noon curve.
//   ok, why        false with the reason when the sights have no extreme among them
//   hours          its time, from the instant of CurveSight::hours
//   altitude       the greatest altitude (the least at the lower transit), degrees
//   rmsMinutes     the root mean square of the altitudes about the fitted curve, minutes
//   freeCurvature  true when the curvature came from the sights, false when it was given
struct CurveFit {
  bool ok = false;
  std::string why;
  double hours = 0, altitude = 0, rmsMinutes = 0;
  bool freeCurvature = true;
};

// Fits a noon curve.
// Given: sights, two or more; transit; knownCurvature, the altitude's second derivative at
//   the transit (MeridianCurvature), used when the sights have fewer than three different
//   times.
// Returns: the fit, or ok = false when the times are too few, the curve bends the wrong
//   way (it rises and falls the wrong way round for the transit), or its extreme lies
//   outside the times of the sights.
// Notes:
//  1. Ho = c0 + c1 t + c2 t^2 by least squares, t from the sights' mean time (hours); the
//     extreme at t = -c1 / (2 c2), Ho = c0 - c1^2 / (4 c2). With two times the curvature is
//     the given one and Ho - (c/2) t^2 = a + b t is fitted instead: t = -b / c,
//     Ho = a - (c/2) t^2.
//  2. The parabola is the altitude's curve near the passage while the hour angle stays well
//     below the zenith distance: for the Sun over 15 minutes either side the extreme comes
//     out within a few hundredths of a minute up to 70 degrees of altitude, 0.07' at 75,
//     0.2' at 80 and over 1' at 85. rmsMinutes shows it, with the scatter of the readings.
//  3. With the declination changing the greatest altitude comes a little before or after
//     the passage and stands higher than the meridian altitude by (rate)^2 / (4 |c2|): for the
//     Sun (1' an hour) some thousandths of a minute, for the Moon (up to 15' an hour)
//     up to 0.3'. A ship that runs north or south moves it the same way.
CurveFit FitMeridianCurve(const std::vector<CurveSight>& sights, Transit transit,
                          double knownCurvature);

}  // namespace nav
