#include "sight/altitude_corrections.h"

#include <cmath>

#include "almanac/bodies.h"
#include "main/program.h"
#include "main/texts.h"
#include "nav/angles.h"
#include "sight/additional_correction.h"
#include "sight/cues.h"
#include "sight/notice.h"

namespace {

constexpr double kR = nav::kRadiansPerDegree;

// Shore-line distance in nautical miles.
// Given: unit (kDistanceMiles, kDistanceKilometres or kDistanceCables), distance in that unit.
// Returns: nautical miles.
double DistanceInMiles(Flag unit, double distance) {
  switch (unit) {
    case kDistanceKilometres: return distance * kMetresPerKilometre / kMetresPerMileForKilometres;
    case kDistanceCables: return distance / kCablesPerMile;
    default: return distance;
  }
}

// Dip of a shore line short of the sea horizon.
// Given: h, height of eye, metres (>= 0); d, distance of the shore line, nautical miles (> 0).
// Returns: the dip, degrees, positive (the caller subtracts it).
// Notes:
//  1. Bowditch, American Practical Navigator, dip of the sea short of the horizon.
//  2. The distance entry keeps d at 0.054 nautical miles (0.1 km) or more, so the quotient is
//     finite; with h = 0 only the curvature term is left.
double DipShortOfHorizon(double h, double d) {
  const double curvature = d >= 1.0 ? kCurvatureFar : kCurvatureNear;
  return std::atan(h / (d * kMetresPerMile) + curvature * d) / kR;
}

// The warning for a shore line beyond the visible horizon: row 3 in blinking colour, both
// cues, the row-7 slot blanked, a pause on the clock; abortSight = 1 ends the computation.
void WarnBeyondHorizon(Program& p) {
  p.con.Locate(3, 56, false);
  p.con.SetColour(31, 0);
  p.con.PrintLine(texts::kBeyondHorizonWarning);
  p.s.abortSight = 1;
  CueError(p);
  CueAttention(p);
  p.con.Blank(7, 30, 20);
  PauseOnClock(p, kHorizonWarningSeconds);
  p.con.SetColour(7, 0);
}

// Refraction in altitude.
// Given: ha, apparent altitude, degrees; factor, the scale of a non-standard atmosphere
//   (1 for the standard one). Returns: the refraction, degrees, negative.
// Notes:
//  1. A cotangent formula of Bennett's kind (Bennett, 1982, J. Inst. Navigation 35): the
//     expression is, within 0.02', -cot(Ha + 4.775 / (Ha + 3)) minutes of arc: -36.0' at 0,
//     -10.2' at 5, -5.5' at 10, -1.0' at 45.
//  2. The argument stays inside (-pi/2, pi/2) for every Ha from -90 to 91 degrees, so the
//     tangent is finite for any reading the form admits.
//  3. The factor scales the whole refraction, as the nautical almanacs' table of additional
//     refraction corrections for temperature and pressure does (sight/atmosphere.h).
double Refraction(double ha, double factor) {
  return std::tan(ha * kR - std::atan(12.0 * ha + 36.0)) * kRefractionScale * factor / 60.0;
}

// Main correction by body: refraction, with the semi-diameter of a Sun limb, or the
// parallax in altitude and the semi-diameter of a Moon limb.
double MainCorrection(const State& s) {
  const double ha = s.apparentAltitude;
  const double hp = s.horizontalParallax;
  // The Moon's parallax in altitude with refraction, and its semi-diameter from its HP.
  const double moonParallax = hp * std::cos(ha * kR) + s.refraction;
  const double moonSemiDiameter = MoonSemiDiameter(hp);
  if (s.bodyName == almanac::kSunLowerLimb) return s.refraction + s.semiDiameter;
  if (s.bodyName == almanac::kSunUpperLimb) return s.refraction - s.semiDiameter;
  if (s.bodyName == almanac::kMoonLowerLimb) return moonParallax + moonSemiDiameter;
  if (s.bodyName == almanac::kMoonUpperLimb) return moonParallax - moonSemiDiameter;
  return s.refraction;
}

}  // namespace

// The Moon's semi-diameter from its horizontal parallax.
double MoonSemiDiameter(double hp) { return std::atan(std::sin(hp * kR) / kEarthPerMoonRadius) / kR; }

// Corrects the sextant altitude to the observed altitude.
// Given (in p.s): sextantAltitude, indexCorrection (degrees); eyeHeight (metres);
//   artificialHorizon; distanceUnit and horizonDistance; bodyName; year, dayOfYear;
//   horizontalParallax and semiDiameter of the Sun or the Moon (degrees).
// Changes (in p.s, degrees): dip, smallCorrections, doubleAltitude (artificial horizon only),
//   apparentAltitude, refraction, additionalCorrection, mainCorrection, totalCorrection,
//   observedAltitude; abortSight = 1 when a shore line lies beyond the visible horizon, and
//   then nothing after the dip is computed.
// Notes:
//  1. With an artificial horizon the reading is twice the altitude: the index correction is
//     applied to it before it is halved, and there is no dip (the height of eye is 0).
//  2. A shore line at exactly the horizon distance is accepted.
//  3. The Moon's own semi-diameter is taken from its horizontal parallax.
void CorrectAltitude(Program& p) {
  State& s = p.s;
  // Dip: of the sea horizon, or of a shore line nearer than it.
  if (s.distanceUnit == kDistanceOff) {
    s.dip = std::sqrt(s.eyeHeight) * kDipPerRootMetre / 60.0;
  } else {
    const double d = DistanceInMiles(s.distanceUnit, s.horizonDistance);
    if (d > kHorizonPerRootMetre * std::sqrt(s.eyeHeight)) {
      WarnBeyondHorizon(p);
      return;
    }
    s.dip = -DipShortOfHorizon(s.eyeHeight, d);
  }
  // Index correction and dip; an artificial-horizon reading is then halved.
  s.smallCorrections = s.indexCorrection + s.dip;
  const double x = s.sextantAltitude + s.smallCorrections;
  if (s.artificialHorizon == 1) {
    s.doubleAltitude = x;
    s.apparentAltitude = x / 2.0;
  } else {
    s.apparentAltitude = x;
  }
  const double ha = s.apparentAltitude;
  s.refraction = Refraction(ha, s.refractionFactor);
  // The table of Venus and Mars holds for the almanac year only.
  s.additionalCorrection =
      s.year == kAlmanacYear ? sight::AdditionalCorrection(s.bodyName, s.dayOfYear, ha) : 0.0;
  s.mainCorrection = MainCorrection(s);
  s.totalCorrection = s.mainCorrection + s.additionalCorrection;
  s.observedAltitude = ha + s.totalCorrection;
}
