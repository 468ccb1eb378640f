// Altitude corrections: from the sextant reading Hs to the observed altitude Ho.
//
// The height of eye is in metres. Corrections are in degrees, to be added to the altitude.
#pragma once

#include "almanac/ephemeris.h"
#include "nav/sight.h"

namespace nav {

// Dip of the sea horizon per square root of the height of eye, minutes of arc (Kdip): the
// dip table of the nautical almanacs, dip = 1.76' sqrt(h), terrestrial refraction included.
inline constexpr double kDipPerRootMetre = -1.76;

// Dip short of the horizon (Bowditch, American Practical Navigator, table "Dip of the sea
// short of the horizon"): Ds = atan(h / (1852 d) + d / 8268), h in metres, d in nautical
// miles. 1852 is the metres of a nautical mile (Klen); 1 / 8268 per nautical mile is the
// curvature of the sea less terrestrial refraction. One formula holds for every distance:
// the factors for a shore line at 1 nautical mile or more and for one nearer (Kfar and
// Knear) are this one value, so the dip has no step at 1 nautical mile.
inline constexpr double kMetresPerMile = 1852.0;
inline constexpr double kSeaCurvature = 1.0 / 8268.0;

// Distance of the visible horizon per square root of the height of eye, nautical miles
// (Khz). It is the distance at which the dip short of the horizon above is least, which is
// where the shore line would lie on the sea horizon: d = sqrt(8268 h / 1852) = 2.113 sqrt(h),
// with the dip there 1.757' sqrt(h), the ordinary dip. (A smaller factor, such as the
// 2.08 of some tables, would refuse shore lines that the formula still puts short of the
// horizon; a larger one would accept distances where the formula rises again.)
inline constexpr double kHorizonPerRootMetre = 2.1129;

// Kilometres to nautical miles: multiply by 1000, divide by 1852 (Ka, Kb).
inline constexpr double kMetresPerKilometre = 1000.0;
inline constexpr double kMetresPerMileForKilometres = 1852.0;
// Cables per nautical mile (Kc).
inline constexpr double kCablesPerMile = 10.0;

// Scale of the refraction formula (k3): 1 is the standard atmosphere, 10 C and 1010 hPa.
inline constexpr double kRefractionScale = 1.0;

// Ratio of the Earth's equatorial radius to the Moon's radius (Kmoon): 6378.14 km / 1737.4 km
// = 3.671, so that SD = atan(sin HP / 3.67) (the Moon's semi-diameter is 0.2725 of its HP).
inline constexpr double kEarthPerMoonRadius = 3.67;

// Ratio of the Earth's equatorial radius to the Sun's (6378.137 km / 696000 km, the radius
// that gives the almanac's semi-diameter 959.6" at 1 au): sin HP = sin SD x this, so that
// the Sun's HP is 8.79" at 1 au and follows its distance as its SD does.
inline constexpr double kEarthPerSunRadius = 6378.137 / 696000.0;

// The Earth's equatorial radius, km, for the planets' horizontal parallax from their distance.
inline constexpr double kEarthEquatorialRadiusKm = 6378.137;

// The Moon's semi-diameter from its horizontal parallax, as the corrections take it.
// Given: hp, horizontal parallax (degrees). Returns: SD = atan(sin HP / Kmoon), degrees.
double MoonSemiDiameter(double hp);

// Horizontal parallax of a body, as the corrections take it.
// Given: body; t, the instant of the sight; almanac, the body's values (the Moon's HP, the
//   Sun's SD).
// Returns: HP, degrees: the Moon's from the almanac; the Sun's from its semi-diameter
//   (kEarthPerSunRadius); Jupiter's and Saturn's from their distance
//   (almanac::PlanetDistanceAu); 0 for the stars and for Venus and Mars.
// Notes:
//  1. The Sun's HP is 8.6" to 8.9" over the year: 0.15' of altitude at the horizon, 0.13'
//     at 30 degrees. Jupiter's is 1.4" to 2.3" (at most 0.04'), Saturn's 0.8" to 1.1".
//  2. Venus's and Mars's parallax, with their phase, is inside the additional correction
//     of their table (nav/additional_correction.h), so it is not taken here a second time.
double BodyHorizontalParallax(const almanac::Body& body, const almanac::Instant& t,
                              const almanac::AlmanacValues& almanac);

// Shore-line distance in nautical miles.
// Given: unit (not Off) and distance in that unit. Returns: nautical miles.
double DistanceInMiles(DistanceUnit unit, double distance);

// Refraction in altitude.
// Given: ha, apparent altitude, degrees; factor, the scale of a non-standard atmosphere
//   (1 for the standard one). Returns: the refraction, degrees, negative.
// Notes:
//  1. R = tan(Ha - atan(12 Ha + 36)) minutes of arc, Ha in degrees inside the arc tangent,
//     the difference taken in radians: -36.0' at 0, -10.2' at 5, -5.5' at 10, -1.0' at 45.
//     As atan(x) = pi/2 - 1/x + ..., this is a cotangent formula of Bennett's kind (Bennett,
//     1982, J. Inst. Navigation 35), -cot(Ha + 4.775 / (Ha + 3)) with 4.775 = 180 / (12 pi),
//     to within 0.012' from 0 to 90 degrees and 0.05' at -1 degree.
//  2. The argument stays inside (-pi/2, pi/2) for every Ha from -90 to 91 degrees, so the
//     tangent is finite for any reading the form admits.
//  3. The factor scales the whole refraction, as the nautical almanacs' table of additional
//     refraction corrections for temperature and pressure does (nav/atmosphere.h).
double Refraction(double ha, double factor);

// Corrects the sextant altitude to the observed altitude.
// Given: sight, its sextant group (Hs, IC, height of eye, artificial horizon, shore line),
//   body, instant and air; almanac, the body's values (the Sun's and the Moon's SD and HP).
// Returns: the corrections and Ho; beyondHorizon when a shore line lies beyond the visible
//   horizon, and then nothing after the dip is computed.
// Notes:
//  1. With an artificial horizon the reading is twice the altitude: the index correction is
//     applied to it before it is halved, and there is no dip (the height of eye is 0).
//  2. A shore line at exactly the horizon distance is accepted.
//  3. The Moon's own semi-diameter is taken from its horizontal parallax.
//  4. The additional correction of Venus and Mars is their parallax and phase at the
//     instant, with the Sun's altitude at the DR (nav/additional_correction.h); 0 outside
//     the years carried.
//  5. Parallax in altitude HP cos Ha for the Sun, the Moon, Jupiter and Saturn
//     (BodyHorizontalParallax), as the nautical almanacs' altitude correction tables
//     include it.
Corrections CorrectAltitude(const Sight& sight, const almanac::AlmanacValues& almanac);

// How close the preset altitude's Ho comes to the altitude asked for: 0.001' (degrees).
inline constexpr double kPresetTolerance = 0.001 / 60.0;

// The sextant altitude to preset for a body: the reading that CorrectAltitude turns into a
// given observed altitude.
// Given: sight, as for CorrectAltitude with everything but sextantAltitude (body, instant,
//   height of eye, index correction, air); almanac, the body's values; observedAltitude, the
//   Ho wanted, degrees (the Hc of the plan).
// Returns: true with hs (degrees), CorrectAltitude of which gives Ho within
//   kPresetTolerance; false when the sight cannot be worked (a shore line beyond the
//   horizon) or no reading within 3 degrees of Ho (6 with an artificial horizon) gives it.
// Notes:
//  1. The exact inverse of the forward corrections, whatever they hold: dip, index
//     correction, refraction with the sight's air, semi-diameter and parallax, and the
//     additional correction of Venus and Mars (continuous in Ha, changing by less than
//     0.1' a degree). Ho(Hs) rises with Hs, slope near 1, so bisection between a reading
//     whose Ho falls short and one whose Ho passes the wanted one closes on a reading
//     that gives it.
//  2. The corrections add up to well under 3 degrees for any altitude above the horizon
//     (the Moon's parallax, at most 1 degree 1', is the largest).
bool SextantAltitudeFor(const Sight& sight, const almanac::AlmanacValues& almanac, double observedAltitude,
                        double& hs);

}  // namespace nav
