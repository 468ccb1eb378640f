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
struct CurveFit {
  bool ok = false;
  std::string why;
  double hours = 0, altitude = 0, rmsMinutes = 0;
};

// What the DR says of the shape of a noon curve.
//   curvature      the altitude's second derivative at the transit (MeridianCurvature),
//                  degrees per hour squared
//   latitude, declination   the DR latitude and the body's declination, degrees
//   hourAngleRate  degrees of hour angle per hour
struct CurveModel {
  double curvature = 0;
  double latitude = 0, declination = 0, hourAngleRate = 15.0;
};

// Fits a noon curve.
// Given: sights, two or more at two different times or more; transit; model, the curve's
//   curvature and shape worked from the DR.
// Returns: the fit, or ok = false when the times are too few, the curvature bends the wrong
//   way for the transit, or the extreme lies outside the times of the sights.
// Notes:
//  1. The navigator's noon curve: the curvature k is not taken from the sights but worked
//     from the DR (MeridianCurvature), and Ho - (k/2) t^2 = c0 + c1 t is fitted by least
//     squares, t from the sights' mean time (hours); the extreme at t = -c1 / k,
//     Ho = c0 - c1^2 / (2 k). The sights then fix two unknowns, the time and the height of
//     the extreme, and not a third: a free parabola Ho = c0 + c1 t + c2 t^2 through 0.2' of
//     noise over 15 minutes either side put up to 0.38' into the latitude over 300 sets of
//     readings per curve (95 % within 0.27'), this fit up to 0.34' (95 % within 0.17'),
//     about what the mean of the readings' noise alone puts in (tools/sights/noon.py --study).
//  2. The altitude is a parabola in time only while the hour angle stays well below the
//     zenith distance. What the true curve (sin h = sin L sin d + cos L cos d cos t from the
//     DR) departs from its parabola about the first fit's extreme is taken off the
//     altitudes, and the line fitted again: for the Sun near 78 degrees over 15 minutes
//     either side that departure is 0.16', which the parabola alone would put into the
//     latitude. The DR's zenith distance must exceed 2 degrees for it; nearer the zenith the
//     parabola is used as it stands.
//  3. How far the DR may be off: the curvature goes as cos L cos d / cos Ho (Ho the rows'
//     extreme, not the DR's), so a DR latitude off by dL changes it by tan L dL, and the
//     extreme by about (dk / 2) times the mean square of the times from it. Over 15 minutes
//     either side the 95th percentile grew by up to 0.06' with the DR 1 degree off (the Sun
//     at 45 to 78 degrees, a star at the lower transit), 0.15' with 2 degrees and 0.4' with
//     5 degrees: a DR within 30' costs nothing that shows, within a degree little. The DR
//     longitude does not enter the fit.
//  4. With the declination changing the greatest altitude comes a little before or after
//     the passage and stands higher than the meridian altitude by (rate)^2 / (2 |k|): for the
//     Sun (1' an hour) some thousandths of a minute, for the Moon (up to 15' an hour)
//     up to 0.3'. A ship that runs north or south moves it the same way.
CurveFit FitMeridianCurve(const std::vector<CurveSight>& sights, Transit transit, const CurveModel& model);

}  // namespace nav
