// Checks of the sextant: the index correction from the Sun's diameter read on and off the
// arc or from the sea horizon, and the arc error from the distance between two stars.
//
// Readings of the index are in minutes of arc; distances in degrees. The index correction
// is the form's: minutes to be added to every reading (positive when the index reads off
// the arc, below zero).
#pragma once

#include "almanac/body.h"

namespace nav {

// Readings of the Sun's two limbs brought together twice, whose semi-diameter from them
// differs from the almanac's by more than this, are poor (minutes).
inline constexpr double kSemiDiameterTolerance = 0.3;
// Star pairs measured lower than this have a refraction less certain (degrees).
inline constexpr double kLeastPairAltitude = 15.0;

// The index correction from the Sun's diameter.
//   indexCorrection  (off - on) / 2, minutes, to be added to a reading
//   semiDiameter     (on + off) / 4, minutes: the Sun's semi-diameter as the readings give it
struct SunIndex {
  double indexCorrection = 0, semiDiameter = 0;
};

// The index correction from the readings of the Sun's limbs brought together on and off
// the arc.
// Given: on, the reading on the arc, minutes (positive); off, the reading off the arc,
//   minutes below zero of the scale, as a size (positive).
// Returns: the index correction and the semi-diameter (SunIndex).
// Notes:
//  1. The index error (minus the correction) adds to the reading on the arc and takes from
//     the size of the reading off it: on = 2 SD - IC, off = 2 SD + IC, so IC = (off - on) / 2
//     and SD = (on + off) / 4. Readings of 31.4' on and 32.6' off give IC +0.6', SD 16.0'.
// References: Bowditch, American Practical Navigator (2002), chapter 16, the index error
//   by the Sun.
SunIndex IndexFromSun(double on, double off);

// The index correction from the sea horizon: the reading with the direct and reflected
// horizons in one line.
// Given: reading, minutes, positive on the arc, negative off the arc.
// Returns: the index correction, minutes: minus the reading.
double IndexFromHorizon(double reading);

// The Sun's semi-diameter in the almanac at an instant.
// Given: utSeconds, UT seconds from 1970. Returns: true with minutes, false when the tables
//   do not serve the instant.
bool AlmanacSunSemiDiameter(double utSeconds, double& minutes);

// The distance between two stars (or planets) measured with the sextant, against the true.
//   served          false when the tables do not hold both bodies at the instant
//   trueDistance    the apparent distance of the centres at the place and instant, with the
//                   refraction of each at its altitude (degrees)
//   angle           the distance measured, the sextant's reading plus the index correction
//   arcError        angle - trueDistance, minutes: what the arc reads too much at that angle
//   altitude1, altitude2  the bodies' apparent altitudes, degrees
struct ArcCheck {
  bool served = false;
  double trueDistance = 0, angle = 0, arcError = 0;
  double altitude1 = 0, altitude2 = 0;
};

// The arc error at the angle of a measured star distance.
// Given: first, second, the bodies; utSeconds; latitude, longitudeWest, degrees;
//   reading, the sextant's distance, degrees; indexCorrection, minutes; refractionFactor,
//   of the air (nav/atmosphere.h).
// Returns: the check (ArcCheck).
// Notes:
//  1. The true distance is the forward model of nav/sky_distance.h: each body's topocentric
//     place lifted by the refraction at its own altitude, so the differential refraction of
//     the pair (up to 2' at 15 degrees) is in it.
//  2. Truth: against the Hipparcos places taken through ERFA (eraAtco13) and refracted by
//     the same standard formula, for star pairs 20 to 120 degrees apart, both from 15
//     degrees up, 2001 to 2050, in air from -10 to 35 C and 970 to 1040 hPa, the true
//     distance lies within 0.01' and each apparent altitude within 0.012'
//     (tests/star_distance_cases.inc). The refraction itself is a model: ERFA's own
//     (eraRefco) differs from it by up to 0.1' at 15 degrees, and the distances by 0.12'.
ArcCheck CheckArc(const almanac::Body& first, const almanac::Body& second, double utSeconds, double latitude,
                  double longitudeWest, double reading, double indexCorrection, double refractionFactor);

}  // namespace nav
